// The kit's oscillators are band-limited: at any pitch, nothing but the tone's own
// harmonics (below Nyquist) is in the sound, so a rising pitch has no alias whine.
#include "Spectrum.h"
#include "content/audio/Oscillator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace content::synth;
using synth_test::levelDb;

constexpr int kRate = 44100;

std::vector<float> tone(Oscillator& o, std::size_t n) {
  std::vector<float> x(n);
  for (float& s : x) s = o.next();
  return x;
}

struct ToneCase {
  Waveform wave;
  float hz;
  double thirdHarmonicDb; // below the fundamental, as the waveform's series says; 0: not checked
};

std::string caseName(const ::testing::TestParamInfo<ToneCase>& info) {
  const char* names[] = {"sine", "triangle", "saw", "square"};
  return std::string(names[static_cast<int>(info.param.wave)]) + std::to_string(static_cast<int>(info.param.hz));
}

class BandLimited : public ::testing::TestWithParam<ToneCase> {};

TEST_P(BandLimited, OnlyTheTonesOwnHarmonicsAreHeard) {
  const ToneCase& c = GetParam();
  Oscillator o(c.wave, kRate);
  o.setFrequency(c.hz);
  const std::size_t n = 8192;
  std::vector<float> x = tone(o, n + 1000);
  const double fundamental = levelDb(x, 1000, n, c.hz, kRate);
  EXPECT_GT(fundamental, -4.5); // a saw's fundamental is 2/π: -3.9 dB
  if (c.thirdHarmonicDb != 0.0) {
    EXPECT_NEAR(levelDb(x, 1000, n, 3.0 * c.hz, kRate) - fundamental, c.thirdHarmonicDb, 0.5);
  }
  // The loudest thing away from the harmonics: a folded-back (aliased) partial would show here.
  double worst = -200.0, worstHz = 0.0;
  for (double f = 40.0; f < 0.5 * kRate; f += 10.0) {
    double k = std::round(f / c.hz);
    if (k >= 1.0 && std::fabs(f - k * c.hz) < 45.0) continue;
    double l = levelDb(x, 1000, n, f, kRate);
    if (l > worst) {
      worst = l;
      worstHz = f;
    }
  }
  EXPECT_LT(worst - fundamental, -70.0) << "a component at " << worstHz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(
    Synth, BandLimited,
    ::testing::Values(ToneCase{Waveform::saw, 220.0f, -9.54}, ToneCase{Waveform::saw, 1234.0f, -9.54},
                      ToneCase{Waveform::saw, 2500.0f, -9.54}, // 7.5 kHz: the top harmonics still in full
                      ToneCase{Waveform::saw, 7300.0f, 0.0},   // only two harmonics fit
                      ToneCase{Waveform::square, 1500.0f, -9.54}, ToneCase{Waveform::square, 5100.0f, 0.0},
                      ToneCase{Waveform::triangle, 2100.0f, -19.08}, ToneCase{Waveform::sine, 9000.0f, 0.0}),
    caseName);

TEST(Oscillator, BrightnessChangesSmoothlyAcrossOctaves) {
  // Tables are blended, not switched, as the pitch rises: at one point of the cycle
  // (just before the saw's edge, where the harmonics matter most) the waveform
  // moves by a hair for a 0.1% change of pitch. Switching tables would jump there.
  Oscillator o(Waveform::saw, kRate);
  float last = 0.0f, worst = 0.0f;
  for (float hz = 200.0f; hz < 8000.0f; hz *= 1.001f) {
    o.setFrequency(hz);
    o.setPhase(0.495);
    float v = o.next();
    if (hz > 200.0f) worst = std::max(worst, std::fabs(v - last));
    last = v;
  }
  EXPECT_LT(worst, 0.01f);
}

TEST(Oscillator, APhaseJustBelowZeroWrapsIntoTheCycle) {
  // -1e-17 minus its floor rounds to exactly 1: the table must not be read past its end.
  Oscillator o(Waveform::sine, kRate);
  o.setFrequency(100.0f);
  o.setPhase(-1e-17);
  EXPECT_LT(o.phase(), 1.0);
  EXPECT_NEAR(o.next(), 0.0f, 1e-6f);
}

TEST(Oscillator, AboveNyquistItFallsSilent) {
  Oscillator o(Waveform::saw, kRate);
  o.setFrequency(30000.0f);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(o.next(), 0.0f);
}

} // namespace
