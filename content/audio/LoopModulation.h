#pragma once
// Slow, irregular movement for a loop (a squeal's waver, a gust): a few sines that
// each make whole cycles in the loop, so the movement repeats with it.
#include "content/audio/Noise.h"

#include <array>
#include <cmath>
#include <numbers>
#include <cstddef>
#include <cstdint>

namespace content::synth {

class LoopModulation {
public:
  /// Movement of about `hz` (its parts spread round it) in a loop of `frames`.
  LoopModulation(float hz, std::size_t frames, int sampleRate, std::uint64_t seed) : frames_(frames) {
    Noise pick(seed);
    const double loopSeconds = static_cast<double>(frames) / sampleRate;
    const float spread[kParts] = {0.37f, 0.71f, 1.0f, 1.43f, 2.3f};
    float total = 0.0f;
    for (int k = 0; k < kParts; ++k) {
      cycles_[k] = std::max(1.0, std::round(hz * spread[k] * loopSeconds));
      phase_[k] = std::numbers::pi * (1.0 + pick.next());
      weight_[k] = 1.0f / std::sqrt(spread[k]);
      total += weight_[k];
    }
    for (float& w : weight_) w /= total;
  }
  /// In [-1, 1] at frame i.
  float at(std::size_t i) const {
    const double u = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(frames_);
    double v = 0.0;
    for (int k = 0; k < kParts; ++k) v += weight_[k] * std::sin(cycles_[k] * u + phase_[k]);
    return static_cast<float>(v);
  }

private:
  static constexpr int kParts = 5;
  std::size_t frames_;
  std::array<double, kParts> cycles_{}, phase_{};
  std::array<float, kParts> weight_{};
};

} // namespace content::synth
