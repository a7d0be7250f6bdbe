// The score controller: drift points, the run multiplier, coins, the high-score
// bonus, the bonus delay and the distance.
#include "game/RunFixture.h"

#include "game/ScoreController.h"
#include "support/TestWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;
using runtest::TrackedFakeCar;

struct ScoreTest : ::testing::Test {
  testing_support::TestWorld world;
  TrackedFakeCar car{world};
  ScoreController& score = world.createObject("ScoreController").addComponent<ScoreController>();

  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i) world.frame(1.0f / 60.0f);
  }
  /// 30 degrees at 20 m/s on a surface of score factor 1: a raw score of 600.
  void Drift() {
    car.car->drifting = true;
    car.car->driftAngle = 30.0f * engine::math::kDeg2Rad;
    car.car->velocity = {0.0f, 0.0f, 20.0f};
  }
};

TEST_F(ScoreTest, MultiplierStepsAtTheLimits) {
  struct Row {
    float progress, multiplier;
    float wantProgress, wantMultiplier;
  };
  const Row rows[] = {
      {1.2f, 9, 1.0f, 9},     // at the maximum: stays, progress capped
      {-0.3f, 1, -0.25f, 1},  // at the minimum: stays, progress raised
      {-0.25f, 3, 1.0f, 2},   // one step down, progress back to 1
      {1.1f, 3, 0.1f, 4},     // one step up
      {1.0f, 3, 1.0f, 3},     // a full step is not past it
  };
  for (const Row& r : rows) {
    score._multiplierProgress = r.progress;
    score._multiplier = r.multiplier;
    score.UpdateMultiplier();
    EXPECT_FLOAT_EQ(score._multiplier, r.wantMultiplier) << r.progress << " at x" << r.multiplier;
    EXPECT_NEAR(score._multiplierProgress, r.wantProgress, 1e-6f) << r.progress << " at x" << r.multiplier;
  }
}

TEST_F(ScoreTest, CoinsAndScoresRoundDown) {
  world.frame(1.0f / 60.0f);
  score.score.SetValue(450.7f);
  EXPECT_EQ(score.GetScore(), 450);
  EXPECT_EQ(score.GetCoins(), 22); // 22.535
  EXPECT_EQ(score.GetCoinValue(19), 0);
  EXPECT_EQ(score.GetCoinValue(20), 1);
}

TEST_F(ScoreTest, HighScoreBonusCoinsCountOnlyTheGainOverTheRunStart) {
  score.runStartHighScore.SetValue(2000.0f);
  struct Row {
    float score;
    int coins;
  };
  for (Row r : {Row{2500.0f, 50}, Row{1500.0f, 0}, Row{2009.0f, 0}, Row{2010.0f, 1}}) {
    score.score.SetValue(r.score);
    EXPECT_EQ(score.GetHighScoreBonusCoins(0, 99999), r.coins) << r.score;
  }
}

TEST_F(ScoreTest, DriftingOnNewRoadScoresAndBuildsTheMultiplier) {
  world.frame(1.0f / 60.0f);
  Drift();
  Seconds(1.0f);
  // 3 points a second at x1; the progress fills at its capped 0.5 a second.
  EXPECT_NEAR(score.score.GetValue(), 3.0f, 0.1f);
  EXPECT_NEAR(score._multiplierProgress, 0.5f, 0.02f);
  Seconds(1.1f);
  EXPECT_EQ(score.GetMultiplier(), 2.0f);
}

TEST_F(ScoreTest, DriftingOverDrivenRoadEarnsNothingAndTheMultiplierDecays) {
  world.frame(1.0f / 60.0f);
  score._multiplier = 3.0f;
  score._multiplierProgress = 0.0f;
  Drift();
  car.onNewRoad(false);
  Seconds(1.0f);
  EXPECT_EQ(score.score.GetValue(), 0.0f);
  // Down at 0.15 x 3 a second: -0.25 after about 0.56 s, then one step down to 1.0.
  EXPECT_EQ(score.GetMultiplier(), 2.0f);
  EXPECT_LT(score._multiplierProgress, 1.0f);
}

TEST_F(ScoreTest, AirborneTheMultiplierNeitherGrowsNorDecays) {
  world.frame(1.0f / 60.0f);
  score._multiplier = 3.0f;
  score._multiplierProgress = 0.4f;
  car.car->grounded = false;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(score._multiplierProgress, 0.4f);
  EXPECT_EQ(score.GetMultiplier(), 3.0f);
}

TEST_F(ScoreTest, BonusesWaitForTheFirstSecond) {
  score._airTimeBonus._currentAirTimeBonus = 20.0f; // a jump that would pay on its landing
  Seconds(0.5f);
  EXPECT_EQ(score.GetScore(), 0);
  EXPECT_TRUE(score.GetBonuses().empty());
  Seconds(0.6f);
  EXPECT_EQ(score.GetScore(), 20);
  EXPECT_EQ(score.totalBonusPoints, 20);
}

TEST_F(ScoreTest, DistanceCountsEveryMetreTheCarMoves) {
  world.frame(1.0f / 60.0f);
  car.object->transform().setPosition({0.0f, 0.0f, 300.0f});
  world.frame(1.0f / 60.0f);
  car.object->transform().setPosition({400.0f, 0.0f, 300.0f});
  world.frame(1.0f / 60.0f);
  EXPECT_NEAR(score.DistanceTravelledKm(), 0.7f, 1e-5f);
  EXPECT_NEAR(score.RunDuration(), 3.0f / 60.0f, 1e-5f);
}

TEST(ScoreControllerAlone, WithoutACarItWarnsAndSwitchesItselfOff) {
  testing_support::TestWorld world;
  engine::GameObject& o = world.createObject("ScoreController");
  o.addComponent<ScoreController>();
  engine::LogCapture log;
  world.frame(1.0f / 60.0f);
  EXPECT_TRUE(log.contains("(ScoreController) Could not find car. Disabling self", engine::LogLevel::warning));
  EXPECT_FALSE(o.activeSelf());
}

} // namespace
