#pragma once
// The room and the echo, one stereo frame at a time: the effects a loop runs round
// itself (LoopEffects) and a song streams through as it is made.
#include "content/audio/Filter.h"

#include <cstddef>
#include <vector>

namespace content::synth {

struct ReverbSettings {
  float room = 0.8f;       /// [0, 1]: how long the tail rings
  float damping = 0.4f;    /// [0, 1]: how fast the highs die in it
  float wet = 0.25f;       /// level of the tail added to the dry sound
  float width = 1.0f;      /// [0, 1]: 0 is a mono tail
  double preDelay = 0.012; /// s before the tail starts
};

struct DelaySettings {
  double seconds = 0.375; /// between echoes
  float feedback = 0.35f; /// [0, 0.9]
  float wet = 0.25f;
  float toneHz = 3500.0f; /// each echo is a little darker than the last
  bool pingPong = true;   /// echoes alternate left and right
};

/// A delay line of a fixed length.
class DelayLine {
public:
  explicit DelayLine(std::size_t length) : buffer_(length > 0 ? length : 1) {}
  float read() const { return buffer_[at_]; }
  void write(float x) {
    buffer_[at_] = x;
    if (++at_ == buffer_.size()) at_ = 0;
  }

private:
  std::vector<float> buffer_;
  std::size_t at_ = 0;
};

/// A stereo room (parallel combs into all-passes, a tank each side).
class StereoReverb {
public:
  StereoReverb(int sampleRate, const ReverbSettings& settings);
  ~StereoReverb();
  StereoReverb(StereoReverb&&) noexcept;
  StereoReverb& operator=(StereoReverb&&) noexcept;
  /// Adds the room's tail to a frame.
  void process(float& left, float& right);

private:
  struct Tank;
  std::vector<Tank> tanks_; // left, right
  DelayLine pre_;
  float feedback_, damping_, w1_, w2_;
};

/// Echoes, a little darker each time; ping-pong ones cross from side to side.
class StereoDelay {
public:
  StereoDelay(int sampleRate, const DelaySettings& settings);
  /// Adds the echoes to a frame.
  void process(float& left, float& right);

private:
  DelayLine line_[2];
  Filter tone_[2];
  float feedback_, wet_;
  bool pingPong_;
};

} // namespace content::synth
