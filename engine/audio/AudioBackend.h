#pragma once
// What the audio front end hands a back end once a frame: every voice slot with
// its clip, state, play position and this frame's gain, pitch and pan. Back ends:
// OpenAL (a sound device) and null (silent, or mixing to memory and WAV); both
// play the Mixer's mix.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <span>

namespace engine {

enum class VoiceState : std::uint8_t { stopped, playing, paused };

/// One sound being played: a source's own clip or one of its one-shots.
struct Voice {
  AudioClipPtr clip;
  VoiceState state = VoiceState::stopped;
  bool inUse = false;
  bool loop = false;
  /// Bumped by every start and seek: the back end (re)starts at `position`.
  std::uint32_t serial = 0;
  /// Clip frames from the start, at the start of this frame; where a back end
  /// takes the voice up when its serial changes.
  double position = 0.0;
  /// Clip frames the voice moves on during this frame (pitch and real time).
  double advance = 0.0;
  /// [0, ...): source volume, one-shot scale and distance; the master is apart.
  float gain = 0.0f;
  /// > 0; the rate factor the device plays at.
  float pitch = 1.0f;
  /// [-1, 1], left to right; only mono clips are panned.
  float pan = 0.0f;
  /// Last frame's pitch: the front end moves the voice on at the mean of the two.
  float lastPitch = 1.0f;
};

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  /// Once a frame, before the voices move on: `seconds` of real time.
  virtual void mix(std::span<const Voice> voices, float masterVolume, float seconds) = 0;
  /// True once the device has gone; the front end then carries on silently.
  virtual bool deviceLost() const { return false; }
  /// A clip that will be wanted at once when it plays (a crash, a click): a back
  /// end that makes clips in the background may make it ahead. Nothing by default:
  /// a silent back end makes nothing, a recording makes what it plays when it plays.
  virtual void prepare(const AudioClipPtr& /*clip*/) {}
};

} // namespace engine
