/*
 * Builds a seamless loop by adding up sine harmonics of one fundamental. The fundamental and the
 * wobble are first moved to whole cycles in the loop, then the harmonics are summed in turn and
 * the result is normalised. The seed alone sets the starting phases.
 */
#include "content/audio/Harmonics.h"

#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace content::synth {

// Rounds to whole cycles, at least one: over 1 s, 55.3 Hz becomes 55 Hz and 0.2 Hz becomes 1 Hz.
// `frames` must not be 0, which renderHarmonicLoop checks first.
float wholeCycleFrequency(float hz, std::size_t frames, int sampleRate) {
  double seconds = static_cast<double>(frames) / sampleRate;
  double cycles = std::max(1.0, std::round(hz * seconds));
  return static_cast<float>(cycles / seconds);
}

SoundBuffer renderHarmonicLoop(const HarmonicLoop& loop, int sampleRate) {
  SoundBuffer out = SoundBuffer::ofSeconds(loop.seconds, 1, sampleRate);
  const std::size_t n = out.frames();
  if (n == 0) return out;
  const double f0 = wholeCycleFrequency(loop.fundamental, n, sampleRate);
  // Whole cycles of the fundamental in the loop: every harmonic then has whole cycles too.
  const double cycles = std::round(f0 * static_cast<double>(n) / sampleRate);
  // At 44100 Hz with maxPitch 2 this is 9922.5 Hz, heard at 19845 Hz when played fastest.
  const double limit = 0.45 * sampleRate / std::max(1.0f, loop.maxPitch);
  std::uint64_t seed = loop.seed;
  std::vector<double> level(n, 1.0);
  if (loop.wobbleDepth > 0.0f && loop.wobbleHz > 0.0f) {
    double wobble = wholeCycleFrequency(loop.wobbleHz, n, sampleRate);
    double w = 2.0 * std::numbers::pi * wobble / sampleRate;
    // Swings between 1 and 1 - wobbleDepth, starting at 1.
    for (std::size_t i = 0; i < n; ++i) level[i] = 1.0 - loop.wobbleDepth * 0.5 * (1.0 - std::cos(w * i));
  }
  for (std::size_t h = 0; h < loop.amplitudes.size(); ++h) {
    const double k = static_cast<double>(h + 1);
    float a = loop.amplitudes[h];
    if (k * f0 > limit) break;
    // Drawn before the zero check, so silencing one harmonic leaves the phases of later ones
    // unchanged.
    double phase = static_cast<double>(engine::splitMix64(seed) >> 11) / 9007199254740992.0 * 2.0 * std::numbers::pi;
    if (a == 0.0f) continue;
    // Phasor rotation instead of a sine per sample, renormalised now and then.
    const double w = 2.0 * std::numbers::pi * cycles * k / static_cast<double>(n);
    double c = std::cos(phase), s = std::sin(phase);
    const double cw = std::cos(w), sw = std::sin(w);
    for (std::size_t i = 0; i < n; ++i) {
      out.at(i) += static_cast<float>(a * s * level[i]);
      double c2 = c * cw - s * sw;
      s = s * cw + c * sw;
      c = c2;
      if ((i & 4095) == 4095) {
        double m = 1.0 / std::sqrt(c * c + s * s);
        c *= m;
        s *= m;
      }
    }
  }
  out.normalize(0.9f);
  return out;
}

} // namespace content::synth
