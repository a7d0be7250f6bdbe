// The air-time and reverse-drift bonuses, frame by frame at 60 frames a second.
#include "game/RunFixture.h"

#include "game/AirTimeBonus.h"
#include "game/ReverseDriftBonus.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace velora;
using runtest::TrackedFakeCar;

constexpr float kDt = 1.0f / 60.0f;

struct BonusTest : ::testing::Test {
  testing_support::TestWorld world;
  TrackedFakeCar car{world};
  AirTimeBonus air;
  ReverseDriftBonus reverse;
  std::vector<ScoreBonusData> entries;
  int awarded = 0; // points applied, as the score controller would add them

  BonusTest() {
    air.Set(car.car, car.tracker, nullptr);
    reverse.Set(car.car, car.tracker, nullptr);
    world.frame(kDt);
  }
  /// One frame of `bonus`, applying its final entries.
  void Frame(AScoreBonus& bonus) {
    world.frame(kDt);
    bonus.Update(kDt);
    bonus.GetCurrentBonusValues(entries);
    for (const ScoreBonusData& e : entries)
      if (e.ApplyBonus) {
        awarded += e.Value;
        bonus.OnBonusApplied();
      }
  }
  void Frames(AScoreBonus& bonus, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) Frame(bonus);
  }
  void Fly(float seconds) {
    car.car->grounded = false;
    Frames(air, seconds);
  }
  void Land(float seconds = kDt) {
    car.car->grounded = true;
    Frames(air, seconds);
  }
};

TEST_F(BonusTest, JumpsShorterThanTheMinimumPayNothing) {
  Fly(2.4f);
  EXPECT_NEAR(air._currentAirTimeBonus, 10.0f, 0.2f);
  Land();
  EXPECT_EQ(awarded, 0);
  EXPECT_TRUE(entries.empty());
  // Still standing just after the landing (a wheel brushing a crest mid-flight)...
  EXPECT_GT(air.airTime, 2.3f);
  Fly(0.5f);
  Land();
  EXPECT_GT(awarded, 10); // ...so the flight goes on from it.
}

TEST_F(BonusTest, AJumpWorthMoreThanTheMinimumPaysOnTheLandingFrame) {
  Fly(2.6f);
  Land();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].ApplyBonus);
  EXPECT_EQ(entries[0].Id(), "Air Time0");
  EXPECT_EQ(awarded, 12);
  EXPECT_EQ(entries[0].Value, 12);
  Land();
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(awarded, 12);
}

TEST_F(BonusTest, WhileAirborneTheEntryIsPending) {
  Fly(3.0f);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FALSE(entries[0].ApplyBonus);
  EXPECT_EQ(entries[0].Title, "Air Time");
}

TEST_F(BonusTest, AFlightLongerThanTheLimitEndsWithNothing) {
  Fly(5.5f);
  Land();
  EXPECT_EQ(awarded, 0);
}

TEST_F(BonusTest, FlyingOverRoadAlreadyDrivenClearsTheBonus) {
  Fly(2.0f);
  car.onNewRoad(false);
  Fly(0.1f);
  EXPECT_EQ(air._currentAirTimeBonus, 0.0f);
  EXPECT_EQ(air.airTime, 0.0f);
}

// Small hops do not add up into one award, and enough of them no longer leave
// the bonus suppressed for the rest of the run: each jump is a new trick.
TEST_F(BonusTest, EachJumpAfterARealLandingStartsAfresh) {
  for (int hop = 0; hop < 3; ++hop) {
    Fly(2.4f);
    Land(0.5f);
  }
  EXPECT_EQ(awarded, 0);
  EXPECT_EQ(air.airTime, 0.0f);
  Fly(2.6f);
  Land();
  EXPECT_EQ(awarded, 12);
}

TEST_F(BonusTest, ReverseDriftPaysForItsTimeWhenItEnds) {
  car.car->velocity = {0.0f, 0.0f, 10.0f};
  Frames(reverse, 1.0f); // drifting forwards first leaves the apply flag set
  car.car->driftAngle = 2.0f;
  Frames(reverse, 2.0f);
  EXPECT_EQ(awarded, 0); // the first frame of a new reverse drift is not paid on its own
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FALSE(entries[0].ApplyBonus);
  EXPECT_EQ(entries[0].Id(), "Reverse Drift0");
  car.car->driftAngle = 0.3f;
  Frame(reverse);
  EXPECT_EQ(awarded, 439); // floor(ln(2 + 1) x 400)
  Frame(reverse);
  EXPECT_TRUE(entries.empty());
}

TEST_F(BonusTest, ReverseDriftThresholdsAreStrict) {
  struct Row {
    float angle, speed;
    bool counts;
  };
  const Row rows[] = {
      {0.5f * engine::math::kPi, 10.0f, false}, // exactly a right angle is not backwards
      {2.0f, 1.0f, false},        // exactly the least speed is too slow
      {2.0f, 1.01f, true},
  };
  for (const Row& r : rows) {
    ReverseDriftBonus b;
    b.Set(car.car, car.tracker, nullptr);
    car.car->driftAngle = r.angle;
    car.car->velocity = {r.speed, 0.0f, 0.0f};
    Frames(b, 0.5f);
    EXPECT_EQ(b.timeInReverseDrift > 0.0f, r.counts) << r.angle << " rad at " << r.speed << " m/s";
  }
}

TEST_F(BonusTest, ReverseDriftOverDrivenRoadDoesNotCount) {
  car.car->velocity = {0.0f, 0.0f, 10.0f};
  car.car->driftAngle = 2.5f;
  car.onNewRoad(false);
  Frames(reverse, 1.0f);
  EXPECT_EQ(reverse.timeInReverseDrift, 0.0f);
}

} // namespace
