#pragma once
// Plays one clip on a scene object: volume, pitch, loop, play, pause, unpause,
// stop, a play position, and one-shots played over it. Disabling the component
// (or its object) stops it; enabling it again plays the clip when `playOnAwake`.
//
// A source is 2D unless `spatial` is set: then it follows its object, heard from
// the listener with a distance roll-off and a left-right pan (no Doppler shift).
//
// Setters take effect in the same frame's mix and allocate nothing, so pitch and
// volume may change every frame (an engine sound); the mix ramps the change
// across the frame instead of jumping.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class Audio;

class AudioSourceSettings {
public:
  bool loop = false;
  /// Plays the clip whenever the component becomes enabled.
  bool playOnAwake = true;
  bool spatial = false;
  float minDistance = 1.0f;   /// m; full volume within it
  float maxDistance = 500.0f; /// m; the roll-off stops here

private:
  friend class AudioSource;
  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
};

class AudioSource : public WithSettings<Component, AudioSourceSettings> {
public:
  /// The device needs a pitch above zero: a lower one plays at this rate.
  static constexpr float kMinPlaybackPitch = 0.01f;
  static constexpr float kMaxPitch = 8.0f;

  const AudioClipPtr& clip() const { return clip_; }
  /// A different clip stops the source; the same one changes nothing.
  void setClip(AudioClipPtr clip);
  /// [0, 1].
  float volume() const { return volume_; }
  /// Clamped to [0, 1]; a non-finite value is ignored.
  void setVolume(float volume);
  /// [0, kMaxPitch]; 1 is normal speed. Reads back as set (0 included).
  float pitch() const { return pitch_; }
  /// Clamped to [0, kMaxPitch]; a non-finite value is ignored.
  void setPitch(float pitch);

  /// Starts the clip from its beginning (restarts it if playing).
  void play();
  void pause();
  /// Carries on from where pause() left it.
  void unpause();
  /// Stops the clip and the one-shots; the position returns to 0.
  void stop();
  /// Plays a clip once over whatever is playing, at this source's volume × volumeScale
  /// and its pitch; stop() and pause() reach one-shots too.
  void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  /// The source's own clip is playing (not paused, not ended); one-shots do not count.
  bool isPlaying() const;
  bool isPaused() const;
  int oneShotsPlaying() const;
  /// s into the clip.
  double time() const;
  /// Moves the play position (clamped into the clip); a paused source stays paused.
  void setTime(double seconds);

  void onEnable() override;
  void onDisable() override;

private:
  bool registered() const { return audio_ != nullptr && voice_ >= 0; }

  Audio* audio_ = nullptr;
  int voice_ = -1;
};

} // namespace engine
