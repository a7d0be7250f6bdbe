/*
 * Makes a wind loop from pink noise split into two filtered layers: a bandpassed rush that follows
 * slow gusts and a low body that follows faster buffeting. Filtering goes round the loop, and
 * levelling comes last because the filters change the peak.
 */
#include "content/audio/WindSound.h"

#include "content/audio/Filter.h"
#include "content/audio/LoopEffects.h"
#include "content/audio/LoopModulation.h"
#include "content/audio/Noise.h"

namespace content::synth {

SoundBuffer windRush(int rate) {
  SoundBuffer s = SoundBuffer::ofSeconds(kWindLoopSeconds, 1, rate);
  const std::size_t n = s.frames();
  Noise noise(31, NoiseColor::pink);
  for (float& x : s.samples()) x = noise.next();
  const LoopModulation gust(0.35f, n, rate, 2), buffet(4.0f, n, rate, 3);
  Filter band(FilterMode::bandpass, rate), body(FilterMode::lowpass, rate);
  band.setResonance(1.1f);
  body.setCutoff(500.0f);
  processAroundLoop(s, [&](float x, int, std::size_t i) {
    const float g = 0.5f + 0.5f * gust.at(i);
    // One gust value moves pitch and loudness together: at -1 the band sits at 700 Hz with level
    // 0.55, at 1 it reaches 1600 Hz with level 1.
    band.setCutoff(700.0f + 900.0f * g);
    // The rush rises in a gust; the body of it buffets the car.
    const float rush = band.process(x) * (0.55f + 0.45f * g);
    const float low = body.process(x) * (0.7f + 0.3f * buffet.at(i));
    return rush + 0.6f * low;
  });
  loopFilter(s, FilterMode::highpass, 70.0f);
  loopLowpass(s, 6000.0f, 2);
  s.normalize(0.8f);
  return s;
}

} // namespace content::synth
