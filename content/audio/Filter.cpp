/*
 * Filters one sample per process() call, carrying two state values between calls. The setters
 * recompute the coefficients through update() but leave that state alone, so the cutoff can move
 * mid-sound.
 */
#include "content/audio/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::synth {

Filter::Filter(FilterMode mode, int sampleRate) : mode_(mode), rate_(sampleRate) { update(); }

void Filter::setCutoff(float hz) {
  // std::clamp would let a NaN through, and it would then stay in the filter's state.
  if (!std::isfinite(hz)) return;
  // Below half the sample rate the tangent in update() stays finite and positive.
  cutoff_ = std::clamp(hz, 10.0f, 0.49f * static_cast<float>(rate_));
  update();
}

void Filter::setResonance(float q) {
  if (!std::isfinite(q)) return;
  q_ = std::clamp(q, 0.5f, 25.0f);
  update();
}

void Filter::update() {
  float g = std::tan(std::numbers::pi_v<float> * cutoff_ / static_cast<float>(rate_));
  k_ = 1.0f / q_;
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float Filter::process(float x) {
  float v3 = x - ic2_;
  float v1 = a1_ * ic1_ + a2_ * v3;
  float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  switch (mode_) {
    case FilterMode::lowpass: return v2;
    case FilterMode::bandpass: return v1;
    // Low, high and k_ times band add up to the input, so the high part is what remains.
    case FilterMode::highpass: return x - k_ * v1 - v2;
    case FilterMode::notch: return x - k_ * v1;
  }
  return v2;
}

} // namespace content::synth
