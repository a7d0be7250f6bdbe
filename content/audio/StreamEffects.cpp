/*
 * Runs a reverb and an echo one stereo frame at a time, adding the wet sound to the caller's
 * samples in place. Both are built on delay lines that are read before they are written, so a read
 * returns what was written one line length earlier. The reverb sends the summed input through a
 * pre-delay into two tanks with slightly different line lengths, then blends their outputs by
 * width. All state carries over between calls, so frames must come in playing order.
 */
#include "content/audio/StreamEffects.h"

#include <algorithm>

namespace content::synth {
namespace {

/// A feedback comb with a one-pole low-pass in its loop (the highs die first).
class Comb {
public:
  explicit Comb(std::size_t length) : line_(length) {}
  float process(float x, float feedback, float damping) {
    float y = line_.read();
    // Damping is the share of the previous filtered value that is kept: 0 feeds the delayed sample
    // back unfiltered, and higher values dull each round more.
    store_ = y * (1.0f - damping) + store_ * damping;
    line_.write(x + store_ * feedback);
    return y;
  }

private:
  DelayLine line_;
  float store_ = 0.0f;
};

// Smears a sound in time by feeding half of the delayed value back into its line. A single 1 comes
// out as -1 at once, 1 after one line length, then 0.5, 0.25 and so on.
class AllPass {
public:
  explicit AllPass(std::size_t length) : line_(length) {}
  float process(float x) {
    float b = line_.read();
    line_.write(x + b * 0.5f);
    return b - x;
  }

private:
  DelayLine line_;
};

} // namespace

/// One channel of the room: eight combs into four all-passes.
struct StereoReverb::Tank {
  std::vector<Comb> combs;
  std::vector<AllPass> passes;
  Tank(int rate, int spread) {
    // The lengths below are in samples at 44100 Hz and are scaled to keep their duration: at 48000
    // Hz, 1116 becomes 1214.
    const double scale = rate / 44100.0;
    for (int n : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
      combs.emplace_back(static_cast<std::size_t>((n + spread) * scale));
    for (int n : {556, 441, 341, 225}) passes.emplace_back(static_cast<std::size_t>((n + spread) * scale));
  }
  float process(float x, float feedback, float damping) {
    float y = 0.0f;
    // The combs all hear the same input and are summed; the all-passes then run one after another
    // on that sum.
    for (Comb& c : combs) y += c.process(x, feedback, damping);
    for (AllPass& a : passes) y = a.process(y);
    return y;
  }
};

// Room maps to a comb feedback between 0.7 and 0.98, which stays below 1 so that the tail dies
// away.
StereoReverb::StereoReverb(int rate, const ReverbSettings& r)
    : pre_(static_cast<std::size_t>(std::max(0.0, r.preDelay) * rate) + 1),
      feedback_(0.7f + 0.28f * std::clamp(r.room, 0.0f, 1.0f)), damping_(0.4f * std::clamp(r.damping, 0.0f, 1.0f)) {
  tanks_.emplace_back(rate, 0);
  tanks_.emplace_back(rate, 23);
  const float width = std::clamp(r.width, 0.0f, 1.0f);
  // The combs add up eight times over; this brings the tail back near the input's level.
  const float gain = 0.015f * r.wet;
  // At width 1 each side hears only its own tank; at width 0 both weights are equal and both sides
  // get the same tail.
  w1_ = gain * (0.5f + 0.5f * width);
  w2_ = gain * (0.5f - 0.5f * width);
}

// Destructor and moves are defined here because the vector of Tank needs the complete type, which
// the header only declares.
StereoReverb::~StereoReverb() = default;
StereoReverb::StereoReverb(StereoReverb&&) noexcept = default;
StereoReverb& StereoReverb::operator=(StereoReverb&&) noexcept = default;

void StereoReverb::process(float& left, float& right) {
  const float in = pre_.read();
  pre_.write(left + right);
  const float l = tanks_[0].process(in, feedback_, damping_), r = tanks_[1].process(in, feedback_, damping_);
  left += l * w1_ + r * w2_;
  right += r * w1_ + l * w2_;
}

// The delay is at least 1 ms, and feedback stops at 0.9 so that echoes shrink.
StereoDelay::StereoDelay(int rate, const DelaySettings& d)
    : line_{DelayLine(static_cast<std::size_t>(std::max(0.001, d.seconds) * rate)),
            DelayLine(static_cast<std::size_t>(std::max(0.001, d.seconds) * rate))},
      tone_{Filter(FilterMode::lowpass, rate), Filter(FilterMode::lowpass, rate)},
      feedback_(std::clamp(d.feedback, 0.0f, 0.9f)), wet_(d.wet), pingPong_(d.pingPong) {
  for (Filter& t : tone_) t.setCutoff(d.toneHz);
}

void StereoDelay::process(float& left, float& right) {
  // Both lines are read before either is written, as each ping-pong write needs the other side's
  // old value.
  const float l = line_[0].read(), r = line_[1].read();
  if (pingPong_) {
    // The input enters on the left; each echo crosses to the other side.
    line_[0].write(tone_[0].process(0.5f * (left + right) + r * feedback_));
    // No direct input here: the first echo is on the left after one delay, the second on the right
    // after two, reduced by the feedback and filtered twice.
    line_[1].write(tone_[1].process(l * feedback_));
  } else {
    line_[0].write(tone_[0].process(left + l * feedback_));
    line_[1].write(tone_[1].process(right + r * feedback_));
  }
  left += l * wet_;
  right += r * wet_;
}

} // namespace content::synth
