// Filters pass and stop what they say and stay stable when swept hard; envelopes
// keep their times and start and end at silence.
#include "Spectrum.h"
#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace content::synth;

// Feeds known signals through the filters, envelope and noise sample by sample and measures what
// comes out. Tones are judged by their level at one frequency, envelopes by the sample index at
// which things happen, and noise by the ratio of energy in two bands. The noise tests lean on the
// filters, so a broken filter can show up there as well.
constexpr int kRate = 44100;

TEST(Filter, PassesAndStopsAsItsModeSays) {
  struct Row {
    FilterMode mode;
    float tone;     // Hz, through a 1 kHz filter
    double minDb, maxDb;
  };
  // The stopband rows sit three octaves from the cutoff (8000 = 1000 × 2³, 125 = 1000 / 2³), where
  // 12 dB an octave gives about -36 dB; the -33 limit leaves 3 dB of slack.
  const Row rows[] = {
      {FilterMode::lowpass, 100.0f, -0.5, 0.5},
      {FilterMode::lowpass, 8000.0f, -200.0, -33.0}, // 12 dB an octave, three octaves up
      {FilterMode::highpass, 8000.0f, -0.5, 0.5},
      {FilterMode::highpass, 125.0f, -200.0, -33.0},
      {FilterMode::bandpass, 1000.0f, -3.5, -2.5}, // Q 0.707 peaks at -3 dB
      {FilterMode::notch, 1000.0f, -200.0, -40.0},
  };
  for (const Row& r : rows) {
    Filter f(r.mode, kRate);
    f.setCutoff(1000.0f);
    Oscillator o(Waveform::sine, kRate);
    o.setFrequency(r.tone);
    std::vector<float> y(20000);
    for (float& s : y) s = f.process(o.next());
    // Skips the first 8000 samples so the filter's settling is not measured; the window ends at
    // 16192, inside the 20000 rendered.
    double db = synth_test::levelDb(y, 8000, 8192, r.tone, kRate);
    EXPECT_GE(db, r.minDb) << static_cast<int>(r.mode) << " at " << r.tone;
    EXPECT_LE(db, r.maxDb) << static_cast<int>(r.mode) << " at " << r.tone;
  }
}

TEST(Filter, StaysStableWhileSweptEverySampleAtHighResonance) {
  Filter f(FilterMode::lowpass, kRate);
  f.setResonance(25.0f);
  Noise n(5);
  float worst = 0;
  for (int i = 0; i < 200000; ++i) {
    // The exponent swings between 0 and 1, so the cutoff runs from 20 Hz to 20 kHz, evenly in
    // octaves and below Nyquist, about 14 times a second.
    f.setCutoff(20.0f * std::pow(1000.0f, 0.5f + 0.5f * std::sin(static_cast<float>(i) * 0.002f)));
    float y = f.process(n.next());
    // Has to come before the maximum: std::max(worst, NaN) keeps worst, so a NaN would otherwise
    // go unnoticed.
    ASSERT_TRUE(std::isfinite(y)) << i;
    worst = std::max(worst, std::fabs(y));
  }
  EXPECT_LT(worst, 60.0f);
}

TEST(Envelope, KeepsItsTimesAndStartsAndEndsSilent) {
  const float attack = 0.01f, decay = 0.1f, sustain = 0.5f, release = 0.2f;
  Envelope e(attack, decay, sustain, release, kRate);
  EXPECT_EQ(e.next(), 0.0f) << "silent before the note";
  e.noteOn();
  int peakAt = -1;
  float step = 0, last = 0;
  std::vector<float> level;
  for (int i = 0; i < kRate / 2; ++i) {
    // The note is released at sample 11025, well after attack and decay end near 4851, so the
    // release starts from the sustain level.
    if (i == kRate / 4) e.noteOff();
    float v = e.next();
    step = std::max(step, std::fabs(v - last));
    last = v;
    if (peakAt < 0 && v >= 1.0f) peakAt = i;
    level.push_back(v);
  }
  // 0.01 s at 44100 Hz is 441 samples.
  EXPECT_NEAR(peakAt, attack * kRate, 2);
  EXPECT_NEAR(level[static_cast<std::size_t>((attack + decay) * kRate)], sustain, 1e-3) << "sustain reached in the decay time";
  EXPECT_EQ(level[kRate / 4 - 1], sustain);
  EXPECT_TRUE(e.done()) << "silent within the release time";
  // done() is only asked after the whole half second; this sample, near 11025 + 8820 = 19845, is
  // what pins the release time.
  EXPECT_LT(level[static_cast<std::size_t>(kRate / 4 + release * kRate)], 2e-4f);
  // A straight attack climbs 1/441 a sample; half as much again is allowed, and the limit also
  // covers the moments of note-on and note-off.
  EXPECT_LT(step, 1.5f / (attack * kRate)) << "no jump larger than an attack step";
}

TEST(Noise, TheSameSeedGivesTheSameSoundAndColoursTiltTheSpectrum) {
  Noise a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    float x = a.next();
    ASSERT_EQ(x, b.next());
    // All three generators advance on each pass, so samples are compared at equal positions. One
    // difference is enough, as two seeds may agree on single samples.
    differs |= x != c.next();
    ASSERT_LE(std::fabs(x), 1.0f);
  }
  EXPECT_TRUE(differs);
  // Energy below 300 Hz against above 5 kHz: even for white, far more for pink, most for brown.
  auto tilt = [](NoiseColor colour) {
    // The same seed and fresh filters for each colour, so only the colour can change the ratio.
    Noise n(9, colour);
    Filter low(FilterMode::lowpass, kRate), high(FilterMode::highpass, kRate);
    low.setCutoff(300.0f);
    high.setCutoff(5000.0f);
    double lo = 0, hi = 0;
    for (int i = 0; i < 200000; ++i) {
      float x = n.next();
      float l = low.process(x), h = high.process(x);
      lo += l * l;
      hi += h * h;
    }
    return 10.0 * std::log10(lo / hi);
  };
  double white = tilt(NoiseColor::white), pink = tilt(NoiseColor::pink), brown = tilt(NoiseColor::brown);
  // With equal power per hertz the ratio is about 10 log10(300 / 17050) = -17.5 dB, so -10 leaves
  // room for the filters' gentle slopes.
  EXPECT_LT(white, -10.0); // 300 Hz of band against 17 kHz
  EXPECT_GT(pink, white + 10.0);
  EXPECT_GT(brown, pink + 10.0);
}

} // namespace
