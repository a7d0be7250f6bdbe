// A copy of the autopilot drives like the original: every setting comes along.
#include "content/cars/Autopilot.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Sets the tunings on an inactive template, instantiates it and compares the copy field by field
// with its source. A new tuning is covered only once it is both set here and compared below.
TEST(Autopilot, ACopyKeepsEveryTuning) {
  testing_support::TestWorld world;
  engine::GameObject& original = world.createObject("Autopilot");
  original.setActive(false); // a template: it never wakes
  auto& pilot = original.addComponent<content::Autopilot>();
  // Each value set here has to differ from its field's default, or the comparison would pass even
  // if nothing were copied.
  pilot.skill = content::AutopilotSkill::novice();
  pilot.seed = 7;
  pilot.lookAhead = 9.0f;
  pilot.lookAheadTime = 0.5f;
  pilot.maxLead = 0.8f;
  pilot.styleSlip = 0.2f;
  pilot.gripTrust = 0.7f;
  pilot.headingGain = 10.0f;
  pilot.previewTime = 0.25f;
  pilot.offsetGain = 2.0f;
  pilot.directionGain = 4.0f;
  pilot.calmDelay = 0.3f;
  pilot.quitAfterRunSeconds = 2.0f;

  const auto& copy = *world.instantiate(original).getComponent<content::Autopilot>();
  // Exact equality is right even for the floats: a copied value goes through no arithmetic, so no
  // tolerance is needed.
  EXPECT_EQ(copy.skill.reactionDelay, pilot.skill.reactionDelay);
  EXPECT_EQ(copy.seed, pilot.seed);
  EXPECT_EQ(copy.lookAhead, pilot.lookAhead);
  EXPECT_EQ(copy.lookAheadTime, pilot.lookAheadTime);
  EXPECT_EQ(copy.maxLead, pilot.maxLead);
  EXPECT_EQ(copy.styleSlip, pilot.styleSlip);
  EXPECT_EQ(copy.gripTrust, pilot.gripTrust);
  EXPECT_EQ(copy.headingGain, pilot.headingGain);
  EXPECT_EQ(copy.previewTime, pilot.previewTime);
  EXPECT_EQ(copy.offsetGain, pilot.offsetGain);
  EXPECT_EQ(copy.directionGain, pilot.directionGain);
  EXPECT_EQ(copy.calmDelay, pilot.calmDelay);
  EXPECT_EQ(copy.quitAfterRunSeconds, pilot.quitAfterRunSeconds);
}

} // namespace
