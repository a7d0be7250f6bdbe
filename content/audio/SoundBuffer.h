#pragma once
// A sound being made: interleaved float samples (mono or stereo) at a sample rate,
// with the mixing, shaping and measuring the synthesis kit needs. Loops are mixed
// with wrap-around (a note's tail past the end comes in at the start, as it would
// when the loop plays on), which keeps the loop point free of steps.
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <string>
#include <vector>

namespace content::synth {

class SoundBuffer {
public:
  static constexpr int kDefaultRate = 44100; /// Hz

  SoundBuffer() = default;
  /// Silence of `frames` frames; channels 1 or 2.
  SoundBuffer(std::size_t frames, int channels = 1, int sampleRate = kDefaultRate);
  /// Silence lasting `seconds` (rounded to whole frames).
  static SoundBuffer ofSeconds(double seconds, int channels = 1, int sampleRate = kDefaultRate);

  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return channels_ ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
  double seconds() const { return static_cast<double>(frames()) / rate_; }
  bool empty() const { return samples_.empty(); }

  float& at(std::size_t frame, int channel = 0) { return samples_[frame * channels_ + channel]; }
  float at(std::size_t frame, int channel = 0) const { return samples_[frame * channels_ + channel]; }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }

  /// Adds `other` from frame `start` on, times `gain`; a mono sound into a stereo one is
  /// panned at constant power (pan in [-1, 1]). With `wrap` whatever runs past the end
  /// continues at the start; without it, it is cut.
  void mix(const SoundBuffer& other, std::size_t start, float gain = 1.0f, float pan = 0.0f, bool wrap = false);
  void scale(float gain);
  /// Scales so the loudest sample is `peak` (a silent sound stays silent).
  void normalize(float peak);
  /// Linear fades over the first / last `seconds`.
  void fadeIn(double seconds);
  void fadeOut(double seconds);
  /// Makes a loop of `loopFrames` from a longer sound: the part past the loop is
  /// crossfaded into its start, so the end runs smoothly into the beginning.
  /// For sound with no notes to wrap (noise beds, wind).
  void crossfadeLoop(std::size_t loopFrames);

  // Measures, over all channels.
  float peak() const;
  float rms() const;
  /// Largest |x[i+1] - x[i]| inside the sound.
  float largestStep() const;
  /// |first - last| across the loop point: what a click at the seam would be.
  float loopStep() const;
  /// Largest step within `frames` frames either side of the loop point, the seam itself left out.
  float stepsNearLoopPoint(std::size_t frames) const;

  /// The finished clip.
  engine::AudioClipPtr toClip(std::string name) const&;
  /// The finished clip, taking the samples: a track's worth is not copied.
  engine::AudioClipPtr toClip(std::string name) &&;

private:
  int rate_ = kDefaultRate;
  int channels_ = 1;
  std::vector<float> samples_;
};

/// Hz of a MIDI note number (69 is A4, 440 Hz).
float midiToHz(float note);

} // namespace content::synth
