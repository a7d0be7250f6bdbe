/*
 * Builds the audio demo's sounds as sample buffers, with a different recipe for each function:
 * sequenced notes, summed harmonics, filtered noise, a swept oscillator and single instrument
 * notes. The functions share no state and can be called in any order.
 */
#include "content/audio/DemoSounds.h"

#include "content/audio/Filter.h"
#include "content/audio/Harmonics.h"
#include "content/audio/Instruments.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"
#include "content/audio/StepSequencer.h"

#include <cmath>
#include <numbers>

namespace content::synth {

SoundBuffer drumAndBassLoop() {
  // With 32 steps over two bars a step is a sixteenth note, 60 / 174 / 4 or about 0.086 s, so the
  // loop lasts about 2.76 s.
  StepSequencer seq(174.0f, 32);
  int kick = seq.addTrack("kick", instruments::kick, 0.9f);
  int snare = seq.addTrack("snare", instruments::snare, 0.65f);
  int hat = seq.addTrack("hat", instruments::hiHat, 0.3f, 0.35f);
  int bass = seq.addTrack("bass", instruments::bass, 0.5f);
  int pluck = seq.addTrack("pluck", instruments::pluck, 0.22f, -0.35f);
  // The two-step: kick on one and the and of three, snare on two and four.
  seq.pattern(kick, "X.........x.....X.........x..x..");
  seq.pattern(snare, "....X.......X.......X.......X..x", 0.45f);
  seq.pattern(hat, "x.xxx.x.x.xxx.xX");
  for (int s = 2; s < 32; s += 4) seq.note(hat, s, 60.0f, 3.0f, 0.9f); // open on the off-beats
  seq.note(bass, 0, 28.0f, 6.0f);  // E1
  seq.note(bass, 7, 28.0f, 2.0f, 0.8f);
  seq.note(bass, 10, 31.0f, 5.0f); // G1
  seq.note(bass, 16, 26.0f, 6.0f); // D1
  seq.note(bass, 23, 26.0f, 2.0f, 0.8f);
  seq.note(bass, 26, 33.0f, 5.0f); // A1
  const float arp[] = {64.0f, 67.0f, 71.0f, 74.0f}; // E minor seventh, up
  // Runs through the four notes once per bar, on steps 3, 7, ... 31, the last still inside the 32
  // steps; velocity alternates between 0.7 and 0.8.
  for (int i = 0; i < 8; ++i) seq.note(pluck, 3 + 4 * i, arp[i % 4], 1.0f, 0.7f + 0.1f * static_cast<float>(i % 2));
  SoundBuffer loop = seq.render();
  loop.normalize(0.89f);
  return loop;
}

SoundBuffer engineDrone() {
  HarmonicLoop loop;
  // One second holds 40 whole cycles of the fundamental and 20 of the wobble, so both meet their
  // own start at the seam. The 60th harmonic is 2400 Hz, or 6000 Hz at pitch 2.5.
  loop.fundamental = 40.0f;
  loop.seconds = 1.0;
  loop.maxPitch = 2.5f;
  loop.wobbleHz = 20.0f;
  loop.wobbleDepth = 0.25f;
  loop.seed = 5;
  // Firing harmonics (even ones) stand out over a falling spectrum.
  for (int k = 1; k <= 60; ++k)
    loop.amplitudes.push_back((k % 2 ? 0.6f : 1.0f) / std::pow(static_cast<float>(k), 0.9f));
  SoundBuffer s = renderHarmonicLoop(loop);
  s.scale(0.8f);
  return s;
}

SoundBuffer windLoop() {
  // The extra half second is material past the loop's end for the crossfade to blend over the
  // seam.
  const double loopSeconds = 4.0, extra = 0.5;
  SoundBuffer s = SoundBuffer::ofSeconds(loopSeconds + extra);
  Noise noise(99, NoiseColor::pink);
  Filter band(FilterMode::bandpass, s.sampleRate());
  band.setResonance(0.9f);
  Filter low(FilterMode::lowpass, s.sampleRate());
  low.setCutoff(1800.0f);
  for (std::size_t i = 0; i < s.frames(); ++i) {
    double t = static_cast<double>(i) / s.sampleRate();
    // Two slow gusts in the loop (whole cycles of the loop, so the sweep repeats cleanly).
    float gust = 0.5f + 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * t * 2.0 / loopSeconds));
    // Pitch and loudness swell together: at t = 0.5 s gust is 1, giving 1250 Hz at full gain; at
    // 1.5 s it is 0, giving 350 Hz at half gain.
    band.setCutoff(350.0f + 900.0f * gust);
    s.at(i) = low.process(band.process(noise.next())) * (0.5f + 0.5f * gust);
  }
  s.crossfadeLoop(static_cast<std::size_t>(loopSeconds * s.sampleRate()));
  s.normalize(0.7f);
  return s;
}

SoundBuffer sawSweep() {
  SoundBuffer s = SoundBuffer::ofSeconds(4.3);
  Oscillator saw(Waveform::saw, s.sampleRate());
  const double sweep = 4.0;
  for (std::size_t i = 0; i < s.frames(); ++i) {
    // Time stops at 4 s, so the last 0.3 s holds 3520 Hz while the fade-out runs.
    double t = std::min(sweep, static_cast<double>(i) / s.sampleRate());
    // The exponent makes each octave take the same 0.8 s: 110 Hz at 0 s, 220 Hz at 0.8 s.
    saw.setFrequency(static_cast<float>(110.0 * std::exp2(5.0 * t / sweep)));
    s.at(i) = 0.45f * saw.next();
  }
  s.fadeIn(0.01);
  s.fadeOut(0.3);
  return s;
}

std::vector<NamedSound> demoVoices() {
  using namespace instruments;
  auto n = [](float midi, double seconds, float velocity = 1.0f) {
    return NoteEvent{midiToHz(midi), velocity, seconds, SoundBuffer::kDefaultRate};
  };
  std::vector<NamedSound> v;
  v.push_back({"kick", kick(n(33.0f, 0.1))});
  v.push_back({"snare", snare(n(60.0f, 0.1))});
  v.push_back({"hi-hat", hiHat(n(60.0f, 0.3))});
  v.push_back({"bass", bass(n(28.0f, 0.5))});
  v.push_back({"pluck", pluck(n(64.0f, 0.2))});
  // A chord: three pad notes together.
  SoundBuffer chord = pad(n(52.0f, 0.9));
  chord.mix(pad(n(55.0f, 0.9)), 0, 1.0f);
  chord.mix(pad(n(59.0f, 0.9)), 0, 1.0f);
  // Three summed notes can peak well above one, so the level is set after the last mix.
  chord.normalize(0.8f);
  v.push_back({"pad chord", std::move(chord)});
  v.push_back({"blip", blip(n(76.0f, 0.1))});
  v.push_back({"whoosh", whoosh(n(60.0f, 0.8))});
  // Only voices peaking above 0.95 are turned down; quieter ones keep their level relative to each
  // other.
  for (auto& x : v)
    if (x.sound.peak() > 0.95f) x.sound.normalize(0.95f);
  return v;
}

} // namespace content::synth
