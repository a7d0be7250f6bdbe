#include "content/audio/TyreSounds.h"

#include "content/audio/Filter.h"
#include "content/audio/LoopEffects.h"
#include "content/audio/LoopModulation.h"
#include "content/audio/Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::synth {
namespace {

constexpr double kLoopSeconds = kTyreLoopSeconds;

/// Keeps a surface sound inside what small speakers play well.
void speakerBand(SoundBuffer& s, float lowHz, float highHz) {
  loopFilter(s, FilterMode::highpass, lowHz);
  loopFilter(s, FilterMode::highpass, lowHz);
  loopLowpass(s, highHz, 3);
}

} // namespace

SoundBuffer tyreSqueal(int rate) {
  SoundBuffer s = SoundBuffer::ofSeconds(kLoopSeconds, 1, rate);
  const std::size_t n = s.frames();
  Noise noise(404, NoiseColor::white);
  for (float& x : s.samples()) x = noise.next();
  // The squeal: narrow resonances near 1.8 kHz, where the ear is keen and neither
  // the engine nor the music sits, and two partials beside it, all wavering
  // together as the rubber sticks and slips.
  const LoopModulation waver(1.3f, n, rate, 5), chatter(9.0f, n, rate, 6), swell(0.5f, n, rate, 7);
  struct Band {
    float ratio, q, level;
  };
  const Band bands[] = {{1.0f, 18.0f, 1.0f}, {1.57f, 14.0f, 0.45f}, {0.66f, 10.0f, 0.3f}};
  Filter filters[3] = {Filter(FilterMode::bandpass, rate), Filter(FilterMode::bandpass, rate),
                       Filter(FilterMode::bandpass, rate)};
  for (int b = 0; b < 3; ++b) filters[b].setResonance(bands[b].q);
  Filter hiss(FilterMode::bandpass, rate);
  hiss.setCutoff(2400.0f);
  hiss.setResonance(0.7f);
  processAroundLoop(s, [&](float x, int, std::size_t i) {
    const float f0 = 1800.0f * (1.0f + 0.05f * waver.at(i) + 0.012f * chatter.at(i));
    float y = 0.0f;
    for (int b = 0; b < 3; ++b) {
      filters[b].setCutoff(f0 * bands[b].ratio);
      y += filters[b].process(x) * bands[b].level / bands[b].q;
    }
    const float level = 0.75f + 0.2f * swell.at(i) + 0.12f * chatter.at(i);
    return y * level + 0.1f * hiss.process(x);
  });
  speakerBand(s, 500.0f, 4200.0f);
  s.normalize(0.8f);
  return s;
}

SoundBuffer gravelSlide(int rate) {
  SoundBuffer s = SoundBuffer::ofSeconds(kLoopSeconds, 1, rate);
  const std::size_t n = s.frames();
  Noise noise(77, NoiseColor::white);
  // Small stones: short decaying pings at random pitches, a few hundred a second,
  // wrapping round the loop so the spray never breaks off at the seam.
  const int grains = static_cast<int>(380.0 * kLoopSeconds);
  for (int g = 0; g < grains; ++g) {
    const auto at = static_cast<std::size_t>((0.5f + 0.5f * noise.next()) * static_cast<float>(n - 1));
    const float hz = 700.0f * std::exp2(1.8f * (0.5f + 0.5f * noise.next()));
    const float decay = (1.5f + 3.0f * (0.5f + 0.5f * noise.next())) * 1e-3f * static_cast<float>(rate);
    const float level = 0.2f + 0.8f * std::pow(0.5f + 0.5f * noise.next(), 3.0f);
    const float w = 2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(rate), phase = std::numbers::pi_v<float> * noise.next();
    const auto length = static_cast<std::size_t>(6.0f * decay);
    for (std::size_t k = 0; k < length; ++k) {
      // A soft start (a few samples) keeps each ping from clicking.
      const float kf = static_cast<float>(k);
      const float env = std::min(1.0f, kf / 12.0f) * std::exp(-kf / decay);
      s.at((at + k) % n) += level * env * std::sin(w * kf + phase);
    }
  }
  // Under the stones, the rumble of the tyre ploughing through them.
  SoundBuffer rumble = SoundBuffer::ofSeconds(kLoopSeconds, 1, rate);
  Noise brown(78, NoiseColor::brown);
  const LoopModulation surge(2.0f, n, rate, 9);
  for (std::size_t i = 0; i < n; ++i) rumble.at(i) = brown.next() * (0.8f + 0.2f * surge.at(i));
  loopFilter(rumble, FilterMode::bandpass, 320.0f, 0.8f);
  rumble.normalize(1.0f);
  s.normalize(1.0f);
  s.mix(rumble, 0, 0.45f);
  speakerBand(s, 250.0f, 4200.0f);
  s.normalize(0.8f);
  return s;
}

} // namespace content::synth
