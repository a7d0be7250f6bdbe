// Tyre and wind loops: clean seams, a steady level, and the tyres kept to the band
// small speakers play without harshness.
#include "LoopChecks.h"
#include "SoundExport.h"

#include "content/audio/TyreSounds.h"
#include "content/audio/WindSound.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
using namespace content::synth;

struct SurfaceCase {
  const char* name;
  std::function<SoundBuffer()> make;
  double seconds;
  bool speakerBand; /// kept within about 250 Hz to 4 kHz
};

class SurfaceLoop : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(SurfaceLoop, LoopsCleanlyAtASteadyLevel) {
  const SurfaceCase& c = GetParam();
  const SoundBuffer s = c.make();
  synth_test::recordLoop(s);
  synth_test::exportSound(s, c.name);
  EXPECT_EQ(s.channels(), 1);
  EXPECT_NEAR(s.seconds(), c.seconds, 1e-3);
  EXPECT_LE(s.peak(), 0.8f + 1e-6f);
  EXPECT_GT(s.rms(), 0.1f);
  synth_test::expectSeamless(s);
  // Steady: no half second of it is much quieter or louder than the whole (a
  // squeal that drops out, a gust that booms).
  const std::size_t half = static_cast<std::size_t>(s.sampleRate() / 2);
  for (std::size_t from = 0; from + half <= s.frames(); from += half) {
    SoundBuffer part(half, 1, s.sampleRate());
    std::copy_n(s.samples().begin() + static_cast<long>(from), half, part.samples().begin());
    EXPECT_NEAR(20.0 * std::log10(part.rms() / s.rms()), 0.0, 6.0) << "at " << from / s.sampleRate() << " s";
  }
  if (c.speakerBand) {
    EXPECT_LT(synth_test::bandShareDb(s, 150.0f, false), -25.0) << "rumble a laptop cannot play";
    EXPECT_LT(synth_test::bandShareDb(s, 6000.0f, true), -30.0) << "shrill top";
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SurfaceLoop,
                         ::testing::Values(SurfaceCase{"squeal", [] { return tyreSqueal(); }, 3.0, true},
                                           SurfaceCase{"gravel", [] { return gravelSlide(); }, 3.0, true},
                                           SurfaceCase{"wind", [] { return windRush(); }, 6.0, false}),
                         [](const ::testing::TestParamInfo<SurfaceCase>& p) { return std::string(p.param.name); });

} // namespace
