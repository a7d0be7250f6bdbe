#include "content/audio/LoopEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace content::synth {
namespace {

/// A delay line of a fixed length.
class DelayLine {
public:
  explicit DelayLine(std::size_t length) : buffer_(std::max<std::size_t>(1, length)) {}
  float read() const { return buffer_[at_]; }
  void write(float x) {
    buffer_[at_] = x;
    if (++at_ == buffer_.size()) at_ = 0;
  }

private:
  std::vector<float> buffer_;
  std::size_t at_ = 0;
};

/// A feedback comb with a one-pole low-pass in its loop (the highs die first).
class Comb {
public:
  explicit Comb(std::size_t length) : line_(length) {}
  float process(float x, float feedback, float damping) {
    float y = line_.read();
    store_ = y * (1.0f - damping) + store_ * damping;
    line_.write(x + store_ * feedback);
    return y;
  }

private:
  DelayLine line_;
  float store_ = 0.0f;
};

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

/// One channel of the room: eight combs into four all-passes.
struct Tank {
  std::vector<Comb> combs;
  std::vector<AllPass> passes;
  Tank(int rate, int spread) {
    const double scale = rate / 44100.0;
    for (int n : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
      combs.emplace_back(static_cast<std::size_t>((n + spread) * scale));
    for (int n : {556, 441, 341, 225}) passes.emplace_back(static_cast<std::size_t>((n + spread) * scale));
  }
  float process(float x, float feedback, float damping) {
    float y = 0.0f;
    for (Comb& c : combs) y += c.process(x, feedback, damping);
    for (AllPass& a : passes) y = a.process(y);
    return y;
  }
};

} // namespace

void loopFilter(SoundBuffer& s, FilterMode mode, float hz, float q) {
  Filter f[2] = {Filter(mode, s.sampleRate()), Filter(mode, s.sampleRate())};
  for (Filter& x : f) {
    x.setCutoff(hz);
    x.setResonance(q);
  }
  // A second is far longer than any of these filters rings.
  processAroundLoop(s, [&](float x, int c, std::size_t) { return f[c].process(x); },
                    static_cast<std::size_t>(s.sampleRate()));
}

void loopLowpass(SoundBuffer& s, float hz, int stages) {
  for (int i = 0; i < stages; ++i) loopFilter(s, FilterMode::lowpass, hz);
}

SoundBuffer toStereo(const SoundBuffer& s) {
  if (s.channels() == 2) return s;
  SoundBuffer out(s.frames(), 2, s.sampleRate());
  for (std::size_t i = 0; i < s.frames(); ++i) out.at(i, 0) = out.at(i, 1) = s.at(i);
  return out;
}

void loopReverb(SoundBuffer& s, const ReverbSettings& r) {
  if (s.empty()) return;
  if (s.channels() == 1) s = toStereo(s);
  const int rate = s.sampleRate();
  Tank left(rate, 0), right(rate, 23);
  DelayLine pre(static_cast<std::size_t>(std::max(0.0, r.preDelay) * rate) + 1);
  const float feedback = 0.7f + 0.28f * std::clamp(r.room, 0.0f, 1.0f);
  const float damping = 0.4f * std::clamp(r.damping, 0.0f, 1.0f);
  const float width = std::clamp(r.width, 0.0f, 1.0f);
  // The combs add up eight times over; this brings the tail back near the input's level.
  const float gain = 0.015f * r.wet;
  const float w1 = gain * (0.5f + 0.5f * width), w2 = gain * (0.5f - 0.5f * width);
  // Warmed on the loop's last ten seconds: the longest tail is down 80 dB by then.
  const std::size_t n = s.frames(), warm = std::min(n, static_cast<std::size_t>(10 * rate));
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = pass == 0 ? n - warm : 0; i < n; ++i) {
      float in = pre.read();
      pre.write(s.at(i, 0) + s.at(i, 1));
      float l = left.process(in, feedback, damping), rr = right.process(in, feedback, damping);
      if (pass == 1) {
        s.at(i, 0) += l * w1 + rr * w2;
        s.at(i, 1) += rr * w1 + l * w2;
      }
    }
}

void loopDelay(SoundBuffer& s, const DelaySettings& d) {
  if (s.empty()) return;
  if (s.channels() == 1) s = toStereo(s);
  const auto length = static_cast<std::size_t>(std::max(0.001, d.seconds) * s.sampleRate());
  DelayLine line[2] = {DelayLine(length), DelayLine(length)};
  Filter tone[2] = {Filter(FilterMode::lowpass, s.sampleRate()), Filter(FilterMode::lowpass, s.sampleRate())};
  for (Filter& t : tone) t.setCutoff(d.toneHz);
  const float feedback = std::clamp(d.feedback, 0.0f, 0.9f);
  // Enough passes for the echoes of the end to have died away before the last one.
  const double echoesPerLoop = static_cast<double>(s.frames()) / static_cast<double>(length);
  const int passes = std::clamp(1 + static_cast<int>(std::ceil(60.0 / (-20.0 * std::log10(std::max(0.01f, feedback)) *
                                                                        std::max(1.0, echoesPerLoop)))),
                                2, 8);
  for (int pass = 0; pass < passes; ++pass)
    for (std::size_t i = 0; i < s.frames(); ++i) {
      float l = line[0].read(), r = line[1].read();
      float inL = s.at(i, 0), inR = s.at(i, 1);
      if (d.pingPong) {
        // The input enters on the left; each echo crosses to the other side.
        line[0].write(tone[0].process(0.5f * (inL + inR) + r * feedback));
        line[1].write(tone[1].process(l * feedback));
      } else {
        line[0].write(tone[0].process(inL + l * feedback));
        line[1].write(tone[1].process(inR + r * feedback));
      }
      if (pass == passes - 1) {
        s.at(i, 0) = inL + l * d.wet;
        s.at(i, 1) = inR + r * d.wet;
      }
    }
}

void softClip(SoundBuffer& s, float drive) {
  if (drive <= 0.0f) return;
  const float norm = 1.0f / std::tanh(drive);
  for (float& x : s.samples()) x = std::tanh(drive * x) * norm;
}

} // namespace content::synth
