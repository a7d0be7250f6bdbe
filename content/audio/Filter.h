#pragma once
// A two-pole state-variable filter (the trapezoidal, "zero-delay feedback" form):
// stable for any cutoff and resonance, even when both move every sample, as in
// a filter sweep or a wah on tyre squeal.
#include <cstdint>

namespace content::synth {

enum class FilterMode : std::uint8_t { lowpass, highpass, bandpass, notch };

class Filter {
public:
  explicit Filter(FilterMode mode = FilterMode::lowpass, int sampleRate = 44100);

  /// Hz, kept within [10, 0.49 × the sample rate].
  void setCutoff(float hz);
  float cutoff() const { return cutoff_; }
  /// Q: 0.707 is flat (no peak); higher rings at the cutoff. Kept within [0.5, 25].
  void setResonance(float q);
  void setMode(FilterMode mode) { mode_ = mode; }
  float process(float x);
  void reset() { ic1_ = ic2_ = 0.0f; }

private:
  void update();
  FilterMode mode_;
  int rate_;
  float cutoff_ = 1000.0f;
  float q_ = 0.70710678f;
  float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

} // namespace content::synth
