// The engines: clean loops, nothing that folds over at the top of the rev range,
// and each family's own firing.
#include "LoopChecks.h"
#include "SoundExport.h"
#include "Spectrum.h"

#include "content/audio/EngineSound.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {
using namespace content::synth;

class EngineFamily : public ::testing::TestWithParam<std::string> {};

TEST_P(EngineFamily, LoopsCleanlyAndHoldsNothingThatWouldAliasAtTopPitch) {
  const EngineCharacter e = engineCharacter(GetParam());
  const SoundBuffer s = renderEngine(e);
  synth_test::recordLoop(s);
  synth_test::exportSound(s, "engine-" + GetParam());
  EXPECT_EQ(s.channels(), 1);
  EXPECT_NEAR(s.seconds(), 2.0, 0.05);
  EXPECT_LE(s.peak(), 0.9f + 1e-6f);
  EXPECT_GT(s.rms(), 0.15f) << "an engine is a steady, full sound";
  EXPECT_NEAR(synth_test::mean(s), 0.0, 0.01) << "no offset: starting and stopping it would thump";
  synth_test::expectSeamless(s);
  // Played at maxPitch, anything above this would pass the Nyquist frequency.
  const float fold = 0.5f * static_cast<float>(s.sampleRate()) / e.maxPitch;
  EXPECT_LT(synth_test::bandShareDb(s, fold, true), -60.0);
  // The firing rate and its harmonics carry the sound, not what lies between them.
  const double f = firingHz(e);
  auto at = [&](double k) { return synth_test::levelDb(s.samples(), 0, s.frames(), k * f, s.sampleRate()); };
  EXPECT_GT(std::max(at(1.0), at(2.0)), at(1.5) + 15.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EngineFamily, ::testing::ValuesIn(engineFamilies()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

TEST(EngineSound, TheCrossPlaneV8BurblesWhereTheStraightSixIsSmooth) {
  // Its uneven pulses into each bank give it a strong half order; the six's are even.
  auto halfOrder = [](const char* family) {
    const EngineCharacter e = engineCharacter(family);
    const SoundBuffer s = renderEngine(e);
    auto at = [&](double k) { return synth_test::levelDb(s.samples(), 0, s.frames(), k * firingHz(e), s.sampleRate()); };
    return at(0.5) - at(1.0);
  };
  EXPECT_GT(halfOrder("tempest"), halfOrder("boxer") + 10.0);
}

TEST(EngineCharacter, AnUnknownFamilyWarnsAndSoundsLikeTheFirstCar) {
  engine::LogCapture log;
  EXPECT_EQ(engineCharacter("hovercraft").family, "ae86");
  EXPECT_TRUE(log.contains("hovercraft", engine::LogLevel::warning));
}

} // namespace
