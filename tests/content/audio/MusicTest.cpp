// The music: a track for every scene class, 20 to 60 s, loud enough without
// clipping, each its own, and no step where it loops.
#include "LoopChecks.h"
#include "SoundExport.h"

#include "content/audio/MusicLibrary.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velora {
void PrintTo(SceneClass c, std::ostream* os) { *os << ToString(c); }
} // namespace velora

namespace {
using namespace content::synth;
using velora::SceneClass;

class SceneMusic : public ::testing::TestWithParam<SceneClass> {};

TEST_P(SceneMusic, LoopsCleanlyAtASensibleLevel) {
  const SoundBuffer s = renderTrack(GetParam());
  synth_test::recordLoop(s);
  synth_test::exportSound(s, "music-" + std::string(velora::ToString(GetParam())));
  EXPECT_EQ(s.channels(), 2);
  EXPECT_GE(s.seconds(), 20.0);
  EXPECT_LE(s.seconds(), 60.0);
  EXPECT_LE(s.peak(), 0.9f);
  // About -20 to -10 dB RMS: a mix that neither whispers nor is squashed flat.
  EXPECT_GT(s.rms(), 0.1f);
  EXPECT_LT(s.rms(), 0.32f);
  synth_test::expectSeamless(s);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SceneMusic, ::testing::ValuesIn(velora::kAllSceneClasses),
                         [](const ::testing::TestParamInfo<SceneClass>& p) { return std::string(velora::ToString(p.param)); });

TEST(MusicLibrary, RendersATrackOnceAndKeepsIt) {
  MusicLibrary library;
  const engine::AudioClipPtr first = library.clip(SceneClass::gameOver);
  ASSERT_TRUE(first);
  const double spent = library.renderSeconds();
  EXPECT_GT(spent, 0.0);
  EXPECT_EQ(library.clip(SceneClass::gameOver), first);
  EXPECT_EQ(library.renderSeconds(), spent) << "rendered again";
  EXPECT_EQ(first->channels(), 2);
}

} // namespace
