// The synthesised loops of the demo (the same kinds the game's engine, wind and
// music loops are): their lengths, their levels, and no step where they repeat.
#include "LoopChecks.h"

#include "content/audio/DemoSounds.h"
#include "content/audio/Harmonics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
using namespace content::synth;

// Runs one set of checks over several loops and checks the harmonic renderer and the one-shot
// voices on their own. Each case carries a function, not a finished buffer, so rendering happens
// inside the test that measures it. The figures are recorded before the seam is judged.
struct LoopCase {
  const char* name;
  std::function<SoundBuffer()> make;
  double seconds;
  int channels;
};

class SynthesisedLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SynthesisedLoop, HasItsLengthALevelAndNoStepAtTheLoopPoint) {
  const LoopCase& c = GetParam();
  SoundBuffer s = c.make();
  EXPECT_EQ(s.channels(), c.channels);
  // One frame of tolerance, since a loop holds whole frames: 32 quarter-beats at 174 a minute last
  // 2.7586 s, or 121655.17 frames at 44100 Hz.
  EXPECT_NEAR(s.seconds(), c.seconds, 1.0 / s.sampleRate());
  EXPECT_GT(s.peak(), 0.5f);
  EXPECT_LE(s.peak(), 0.95f) << "headroom for the mix";
  EXPECT_GT(s.rms(), 0.05f) << "not near silence";
  synth_test::recordLoop(s);
  synth_test::expectSeamless(s);
}

INSTANTIATE_TEST_SUITE_P(Synth, SynthesisedLoop,
                         ::testing::Values(LoopCase{"drumAndBass", drumAndBassLoop, 32 * 60.0 / 174.0 / 4, 2},
                                           LoopCase{"engineDrone", engineDrone, 1.0, 1},
                                           LoopCase{"wind", windLoop, 4.0, 1}),
                         [](const ::testing::TestParamInfo<LoopCase>& p) { return std::string(p.param.name); });

TEST(HarmonicLoop, SnapsToWholeCyclesAndLeavesOutWhatWouldAliasWhenSpedUp) {
  // 44100 frames at 44100 Hz last one second, so whole cycles mean whole hertz: 41.3 becomes 41,
  // and 0.2 is raised to 1 instead of rounding to 0.
  EXPECT_FLOAT_EQ(wholeCycleFrequency(41.3f, 44100, 44100), 41.0f);
  EXPECT_FLOAT_EQ(wholeCycleFrequency(0.2f, 44100, 44100), 1.0f) << "at least one cycle";
  // A single harmonic far above what pitch 4 allows (0.45 × 44100 / 4 ≈ 4.96 kHz) is left out.
  HarmonicLoop loop;
  loop.fundamental = 1000.0f;
  loop.amplitudes = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f}; // 5 kHz
  loop.maxPitch = 4.0f;
  // At pitch 4 the 5 kHz partial would reach 20 kHz, past 0.45 × 44100 = 19845 Hz; at pitch 2 it
  // reaches only 10 kHz and stays.
  EXPECT_EQ(renderHarmonicLoop(loop).peak(), 0.0f);
  loop.maxPitch = 2.0f;
  SoundBuffer s = renderHarmonicLoop(loop);
  EXPECT_NEAR(s.peak(), 0.9f, 1e-3);
  EXPECT_LE(s.loopStep(), s.stepsNearLoopPoint(64) * 1.01f);
}

TEST(DemoVoices, EachVoiceSoundsAndEndsInSilence) {
  for (const NamedSound& v : demoVoices()) {
    EXPECT_GT(v.sound.peak(), 0.2f) << v.name;
    EXPECT_LE(v.sound.peak(), 0.95f) << v.name;
    std::size_t last = v.sound.frames() - 1;
    EXPECT_LT(std::fabs(v.sound.at(last)), 1e-3f) << v.name << " stops on a step";
  }
}

} // namespace
