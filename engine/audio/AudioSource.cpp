/*
 * Turns calls on a source into changes to the voice it holds in Audio, from onEnable() until
 * onDisable(). Outside that span registered() is false: playback calls change nothing and queries
 * give zero or false, while clip, volume and pitch can still be set. The source's own clip uses
 * voice_; one-shots get voices of their own, which pause, unpause and stop reach through Audio.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::setClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  // The voice keeps the old clip after this; play() and setTime() compare it with clip_ to tell
  // that its position belongs to another clip.
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  if (std::isfinite(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
  if (std::isfinite(pitch)) pitch_ = std::clamp(pitch, 0.0f, kMaxPitch);
}

// After setTime(2) on a stopped 44100 Hz clip this starts at frame 88200; a playing or paused one
// goes back to 0.
void AudioSource::play() {
  if (!registered()) {
    log::warning("Audio: cannot play the disabled audio source on '" + gameObject().name() + "'");
    return;
  }
  Voice& v = audio_->voice(voice_);
  // A stopped source starts where setTime() put it (0 unless moved).
  double from = v.state == VoiceState::stopped && v.clip == clip_ ? v.position : 0.0;
  v.clip = clip_;
  if (!clip_) {
    v.state = VoiceState::stopped;
    return;
  }
  audio_->start(voice_, from);
}

void AudioSource::pause() {
  if (!registered()) return;
  Voice& v = audio_->voice(voice_);
  // A stopped voice must not become paused, or unpause() would set it playing.
  if (v.state == VoiceState::playing) v.state = VoiceState::paused;
  audio_->setOneShotsState(*this, VoiceState::paused);
}

void AudioSource::unpause() {
  if (!registered()) return;
  Voice& v = audio_->voice(voice_);
  if (v.state == VoiceState::paused) v.state = VoiceState::playing;
  audio_->setOneShotsState(*this, VoiceState::playing);
}

void AudioSource::stop() {
  if (!registered()) return;
  Voice& v = audio_->voice(voice_);
  v.state = VoiceState::stopped;
  // play() takes up a stopped voice's position, so without this the clip would resume where it was
  // stopped.
  v.position = 0.0;
  audio_->setOneShotsState(*this, VoiceState::stopped);
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
  if (!registered()) {
    log::warning("Audio: cannot play a one-shot on the disabled audio source on '" + gameObject().name() + "'");
    return;
  }
  if (!clip) return;
  // Not capped at 1, so a one-shot may be louder than the source's volume.
  float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  int index = audio_->acquireVoice(*this, true, scale);
  audio_->voice(index).clip = std::move(clip);
  audio_->start(index, 0.0);
}

bool AudioSource::isPlaying() const {
  return registered() && audio_->voice(voice_).state == VoiceState::playing;
}

bool AudioSource::isPaused() const { return registered() && audio_->voice(voice_).state == VoiceState::paused; }

int AudioSource::oneShotsPlaying() const { return registered() ? audio_->oneShotsPlaying(*this) : 0; }

double AudioSource::time() const {
  if (!registered() || !clip_) return 0.0;
  return audio_->voice(voice_).position / clip_->sampleRate();
}

void AudioSource::setTime(double seconds) {
  if (!registered() || !clip_ || !std::isfinite(seconds)) return;
  Voice& v = audio_->voice(voice_);
  // Stops at the last frame: 20 s into a 10 s clip at 44100 Hz gives 440999.
  double frame = std::clamp(seconds * clip_->sampleRate(), 0.0, static_cast<double>(clip_->frames()) - 1.0);
  if (v.state == VoiceState::stopped || v.clip != clip_) {
    v.clip = clip_;
    v.state = VoiceState::stopped;
    v.position = frame;
    return;
  }
  // A seek goes through start(), so the state is kept and put back to leave a paused voice paused.
  VoiceState was = v.state;
  audio_->start(voice_, frame);
  v.state = was;
}

void AudioSource::onEnable() {
  audio_ = &world().module<Audio>();
  // Must come before play(), which refuses a source without a voice.
  voice_ = audio_->acquireVoice(*this, false, 1.0f);
  if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
  if (!audio_) return;
  // stop() needs audio_ and voice_, so it runs before both are given up.
  stop();
  audio_->releaseVoice(voice_);
  voice_ = -1;
  audio_ = nullptr;
}

} // namespace engine
