// Every stage's road driven flat out by the real car, faster than the ae86: it may
// hit walls in bends too tight for full throttle (a crash, as in a run), but it never
// leaves the road, and what crests throw it lands on the road again.
#include "content/cars/TopSpeedTrial.h"
#include "content/road/StageRoadStyle.h"

#include "engine/core/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

content::TopSpeedTrialResult Drive(const content::StageRoadStyle& style, int seeds, float speedFactor) {
  engine::log::setEcho(false);
  content::TopSpeedTrialResult total;
  for (int seed = 1; seed <= seeds; ++seed) {
    testing_support::TestWorld world;
    content::TopSpeedTrialResult one = content::runTopSpeedTrial(world, style, {seed, 30, speedFactor});
    EXPECT_EQ(one.sections, 30) << style.apiName << " seed " << seed;
    content::accumulate(total, one);
  }
  engine::log::setEcho(true);
  return total;
}

TEST(TopSpeedTrial, NoStageThrowsAFastCarOffTheRoad) {
  for (const content::StageRoadStyle& style : content::stageRoadStyles()) {
    const content::TopSpeedTrialResult r = Drive(style, 4, 1.15f);
    EXPECT_EQ(r.leftRoad, 0) << style.apiName;
    EXPECT_GT(r.fastest, 0.95f * r.topSpeed) << style.apiName << ": the car did not reach its top speed";
    EXPECT_LT(r.longestAirSeconds, 1.5f) << style.apiName;
  }
}

TEST(TopSpeedTrial, ASteepCrestDoes) {
  // The forest road with the crest it once had, 3 m high over 40 m, and often.
  content::StageRoadStyle steep = content::defaultStageRoadStyle();
  for (content::PieceRecipe& p : steep.pieces)
    if (p.name == "Crest") p = {"Steep Crest", content::RoadPath().Straight(50.0f).Hump(5.0f, 45.0f, 3.0f), {}, 0, 3.0f};
  // At the speed of a fast car, about 41 m/s: the ae86 alone crests it slowly enough.
  const content::TopSpeedTrialResult r = Drive(steep, 4, 1.7f);
  EXPECT_GT(r.leftRoad, 0);
  EXPECT_GT(r.longestAirSeconds, 1.0f);
}

} // namespace
