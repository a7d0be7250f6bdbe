#include "content/audio/ImpactSounds.h"

#include "content/audio/Filter.h"
#include "content/audio/Noise.h"

#include <algorithm>
#include <cmath>

namespace content::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

/// A damped ring at `hz` struck at frame `at`: rises in a few samples, dies with `tau` s.
void addRing(SoundBuffer& s, std::size_t at, float hz, double tau, float level) {
  const int rate = s.sampleRate();
  const auto length = std::min(s.frames() - std::min(at, s.frames()), static_cast<std::size_t>(6.0 * tau * rate));
  for (std::size_t k = 0; k < length; ++k) {
    const double t = static_cast<double>(k) / rate;
    const float env = std::min(1.0f, static_cast<float>(k) / 8.0f) * static_cast<float>(std::exp(-t / tau));
    s.at(at + k) += level * env * static_cast<float>(std::sin(kTwoPi * hz * t));
  }
}

} // namespace

SoundBuffer crashImpact(int rate) {
  SoundBuffer s = SoundBuffer::ofSeconds(kCrashImpactSeconds, 1, rate);
  const std::size_t n = s.frames();
  // The body: a heavy thump whose pitch falls as the panels give.
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    phase += (45.0 + 75.0 * std::exp(-t / 0.05)) / rate;
    const float env = std::min(1.0f, static_cast<float>(i) / 40.0f) * static_cast<float>(std::exp(-t / 0.13));
    s.at(i) += 0.9f * std::tanh(2.0f * env * static_cast<float>(std::sin(kTwoPi * phase)));
  }
  // Crumpling metal: noise in two bands, in a few quick crunches that fade.
  Noise noise(1911, NoiseColor::white);
  Filter low(FilterMode::bandpass, rate), high(FilterMode::bandpass, rate);
  low.setCutoff(1400.0f);
  low.setResonance(0.9f);
  high.setCutoff(3300.0f);
  high.setResonance(1.4f);
  const double crunches[] = {0.0, 0.028, 0.061, 0.105, 0.17};
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    float env = 0.0f;
    for (std::size_t c = 0; c < std::size(crunches); ++c) {
      const double u = t - crunches[c];
      if (u >= 0.0) env += static_cast<float>(std::pow(0.7, c) * std::exp(-u / 0.035));
    }
    env += 0.25f * static_cast<float>(std::exp(-t / 0.3)); // the grinding after
    const float x = noise.next();
    s.at(i) += env * (0.9f * low.process(x) + 0.6f * high.process(x));
  }
  // Debris: bits of trim and glass falling, ringing high and short.
  for (int k = 0; k < 36; ++k) {
    const double at = 0.04 + 0.7 * std::pow(0.5 + 0.5 * noise.next(), 1.6);
    const float hz = 1800.0f * std::exp2(1.6f * (0.5f + 0.5f * noise.next()));
    const float level = 0.12f * (0.3f + 0.7f * (0.5f + 0.5f * noise.next())) * static_cast<float>(std::exp(-at / 0.5));
    addRing(s, static_cast<std::size_t>(at * rate), hz, 0.012 + 0.02 * (0.5 + 0.5 * noise.next()), level);
  }
  Filter soften(FilterMode::lowpass, rate), rumble(FilterMode::highpass, rate);
  soften.setCutoff(9000.0f);
  rumble.setCutoff(35.0f);
  for (float& x : s.samples()) x = rumble.process(soften.process(x));
  // Driven hard: a crash is dense and loud from its first moment, not one spike.
  s.normalize(1.0f);
  for (float& x : s.samples()) x = std::tanh(3.0f * x);
  s.normalize(1.0f);
  s.fadeOut(0.15);
  return s;
}

SoundBuffer propKnock(int rate) {
  SoundBuffer s = SoundBuffer::ofSeconds(kPropKnockSeconds, 1, rate);
  // A hollow body struck once: two damped modes and the click of the hit.
  addRing(s, 0, 310.0f, 0.045, 0.8f);
  addRing(s, 0, 740.0f, 0.025, 0.45f);
  addRing(s, 0, 1630.0f, 0.01, 0.25f);
  Noise noise(77, NoiseColor::white);
  Filter click(FilterMode::bandpass, rate);
  click.setCutoff(2500.0f);
  click.setResonance(0.8f);
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = static_cast<double>(i) / rate;
    s.at(i) += 0.6f * click.process(noise.next()) * static_cast<float>(std::exp(-t / 0.004));
  }
  // It lands again a moment later, softer.
  addRing(s, static_cast<std::size_t>(0.11 * rate), 290.0f, 0.035, 0.3f);
  s.normalize(0.8f);
  s.fadeOut(0.05);
  return s;
}

} // namespace content::synth
