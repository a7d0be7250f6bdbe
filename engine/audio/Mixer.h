#pragma once
// The mix every back end plays: the voices summed into stereo at the output rate,
// the master volume, then the soft limiter, so a crowd of loud sounds never clips.
// It keeps its own play position for each voice, as a device does, taken from the
// front end whenever a voice starts or seeks, and moves it on by the frames it
// mixes: the null back end mixes exactly a frame's worth each frame, a device
// whatever its buffers ask for.
//
// Each voice: 4-point cubic interpolation through its clip at its pitch; gain, pan
// and pitch ramped across the block (a jump in any does not click); mono clips
// panned at constant power (centre: 0.707 each side), stereo clips as they are. A
// voice that stops or pauses fades out over the block instead of breaking off.
//
// Clips made when first needed are made at once (`Making::now`: a recording, which
// must be the same every run) or in the background while the voice plays on
// silently (`Making::background`: a device, which must never wait). Streamed clips
// are read at once, or ahead by a feed of their own.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/Limiter.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class SoundStream;
class StreamFeed;

class Mixer {
public:
  enum class Making { now, background };

  Mixer(int sampleRate, Making making);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sampleRate() const { return rate_; }
  /// Mixes out.size() / 2 stereo frames of the voices into `out` (overwritten).
  void mix(std::span<const Voice> voices, float masterVolume, std::span<float> out);
  /// Forgets every voice: the next mix takes each from where the front end has it.
  void resync();
  /// With background making, whether it may begin: until then clips still to be
  /// made and streams play on unheard (a device holds it back until the game's
  /// first frame is on screen).
  void allowBackgroundWork(bool allowed) { backgroundAllowed_ = allowed; }

private:
  struct Cursor;
  void mixVoice(const Voice& v, Cursor& c, std::span<float> out);

  int rate_;
  Making making_;
  std::vector<Cursor> cursors_;
  Limiter limiter_;
  float master_ = -1.0f;
  bool backgroundAllowed_ = true;
};

} // namespace engine
