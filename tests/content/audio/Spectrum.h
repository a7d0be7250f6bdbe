#pragma once
// Level of one frequency in a sound: a Blackman-Harris window (side lobes below
// -92 dB, so a loud tone does not hide a faint one 40 Hz away) and one DFT bin.
#include <cmath>
#include <numbers>
#include <cstddef>
#include <vector>

namespace synth_test {

/// dB of the component at `hz` in x[from, from + n) (0 dB: a full-scale sine).
inline double levelDb(const std::vector<float>& x, std::size_t from, std::size_t n, double hz, int rate) {
  const double twoPi = 2.0 * std::numbers::pi;
  double re = 0, im = 0, windowSum = 0;
  const double w = twoPi * hz / rate;
  double c = 1, s = 0; // e^{-j w k} by rotation
  const double cw = std::cos(w), sw = std::sin(w);
  for (std::size_t k = 0; k < n; ++k) {
    double t = twoPi * static_cast<double>(k) / static_cast<double>(n - 1);
    double win = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
    double v = x[from + k] * win;
    re += v * c;
    im -= v * s;
    windowSum += win;
    double c2 = c * cw - s * sw;
    s = s * cw + c * sw;
    c = c2;
  }
  double amplitude = 2.0 * std::sqrt(re * re + im * im) / windowSum;
  return 20.0 * std::log10(amplitude + 1e-12);
}

} // namespace synth_test
