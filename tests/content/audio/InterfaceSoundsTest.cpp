// The interface sounds: one for every UISound, short, starting and ending in
// silence, and no two alike.
#include "SoundExport.h"

#include "audio/UISoundProfile.h"
#include "content/audio/GameSounds.h"
#include "content/audio/InterfaceSounds.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
using namespace content::synth;

// Renders each interface sound, checks its length, level and both ends, and compares it with those
// rendered before it. The buffers are kept in the order of kAllUISounds, so an index into them
// also names the sound that was matched. Only sample-for-sample equality counts as alike. A second
// test checks that the profile built for a world has a clip for each sound.
TEST(InterfaceSounds, EachIsShortCleanAndItsOwn) {
  std::vector<SoundBuffer> made;
  for (velora::UISound u : velora::kAllUISounds) {
    const std::string name(velora::ToString(u));
    SoundBuffer s = interfaceSound(u);
    synth_test::exportSound(s, "ui-" + name);
    EXPECT_GT(s.seconds(), 0.03) << name;
    EXPECT_LE(s.seconds(), 1.5) << name;
    EXPECT_GT(s.peak(), 0.3f) << name;
    EXPECT_LE(s.peak(), 0.8f) << name << ": headroom over the music";
    EXPECT_LT(std::fabs(s.at(0)), 0.02f) << name << " starts on a step";
    EXPECT_LT(std::fabs(s.at(s.frames() - 1)), 1e-3f) << name << " stops on a step";
    for (std::size_t i = 0; i < made.size(); ++i)
      EXPECT_NE(made[i].samples(), s.samples()) << name << " sounds like " << velora::ToString(velora::kAllUISounds[i]);
    made.push_back(std::move(s));
  }
}

TEST(InterfaceSounds, TheGamesProfileDefinesEverySoundOnce) {
  engine::World world;
  const velora::UISoundProfile& profile = content::uiSoundProfile(world);
  // Compares addresses, not contents: a second call must return the same object, not an equal
  // copy.
  EXPECT_EQ(&content::uiSoundProfile(world), &profile) << "made once per world";
  for (velora::UISound u : velora::kAllUISounds) {
    // Counts instead of stopping at the first match, so a missing sound (0) and a doubled one (2)
    // both fail.
    int found = 0;
    for (const velora::UISoundInfo& info : profile.sounds)
      if (info.uiSound == u) {
        ++found;
        EXPECT_TRUE(info.clip) << velora::ToString(u);
      }
    EXPECT_EQ(found, 1) << velora::ToString(u);
  }
}

} // namespace
