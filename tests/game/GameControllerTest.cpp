// The run controller with a stand-in car: grip over time, the air rule, crashes,
// halting, continues, the run summary and committing it when the stage is left.
#include "game/RunFixture.h"

#include "car/CarConfiguration.h"
#include "car/CarConfigurationSetter.h"
#include "game/CarCollisionCheck.h"
#include "game/CarGameStateManager.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "game/RunSummarizer.h"
#include "game/ScoreController.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace velora;

// Builds a small stage scene in RunTest, then drives it by setting fields on the fake car, the
// score or the state and stepping frames of 1/60 second. Crashes and long flights take
// GameStateController out of inGame, and the halt, the continue and the pending summary follow
// from that change. The scene's objects are built anew by each Load, while the world and
// PlayerInventory belong to the fixture and outlast a stage, which lets a test read coins and high
// score after leaving it.
constexpr int kWallLayer = 10;

struct RunTest : ::testing::Test {
  // Has to be declared first: world and inventory are references taken from it while the fixture
  // is constructed.
  runtest::SystemsRun run;
  engine::World& world = run.world;
  PlayerInventory& inventory = run.systems.system<PlayerInventory>();
  GameController* game = nullptr;
  GameStateController* state = nullptr;
  ScoreController* score = nullptr;
  runtest::FakeCar* car = nullptr;
  engine::GameObject* carObject = nullptr;
  engine::RigidBody* body = nullptr;
  CarGameStateManager* manager = nullptr;
  CarCollisionCheck* crash = nullptr;
  runtest::FakeSection* piece = nullptr;
  engine::Collider* wall = nullptr;

  void SetUp() override { Load("forest"); }

  // Registers the scene under the stage's name, loads it and runs one frame of zero length. The
  // builder overwrites the fixture's raw pointers, so after a second Load they point into the new
  // scene.
  void Load(const std::string& stage) {
    run.load(stage, [this](engine::World& w) {
      engine::GameObject& g = w.createObject("GameController");
      g.setTag("GameController");
      state = &g.addComponent<GameStateController>();
      game = &g.addComponent<GameController>();
      engine::GameObject& s = w.createObject("ScoreController", &g.transform());
      s.setTag("ScoreController");
      score = &s.addComponent<ScoreController>();
      game->scoreController = score;

      carObject = &w.createObject("Car");
      carObject->setTag("Car");
      body = &carObject->addComponent<engine::RigidBody>();
      body->setUseGravity(false);
      body->setMass(1000.0f);
      car = &carObject->addComponent<runtest::FakeCar>();
      carObject->addComponent<CarConfigurationSetter>();
      auto& tracker = carObject->addComponent<CarTracker>();
      manager = &carObject->addComponent<CarGameStateManager>();
      crash = &carObject->addComponent<CarCollisionCheck>();
      // A contact counts only on this layer, and its impulse is judged per kilogram of the car:
      // with the mass of 1000 set above, a _minImpulse of 2 stands for an impulse of 2000.
      crash->_collidableLayer = engine::LayerMask::of(kWallLayer);
      crash->_minImpulse = 2.0f;
      piece = &w.createObject("Piece").addComponent<runtest::FakeSection>();
      // Away from the origin, so that a continue visibly moves the car here.
      piece->safePosition = {5.0f, 0.0f, 120.0f};
      tracker.SetCurrentSection(piece, nullptr);

      engine::GameObject& wallObject = w.createObject("Wall");
      wallObject.setLayer(kWallLayer);
      wallObject.transform().setPosition({100.0f, 0.0f, 0.0f});
      wall = &wallObject.addComponent<engine::BoxCollider>();
    });
  }
  // Rounds to the nearest frame: 4.9 seconds is 294 frames even when the float product falls just
  // below that.
  void Seconds(float s) { run.frames(static_cast<int>(std::lround(s * 60.0f))); }
  bool InGame() const { return state->State() == GameState::inGame; }
  // Loading another scene is what ends the stage. Afterwards the tests read only the inventory
  // until they call Load again.
  void LeaveStage() {
    run.load("elsewhere", [](engine::World& w) { w.createObject("Nothing"); });
  }
};

TEST_F(RunTest, GripFadesOverTheRunAndTheScoreFollowsIt) {
  struct Row {
    float seconds, grip, scoreFactor;
  };
  // Grip falls in a straight line to 0 at 800 seconds and stays there; the score factor is 0.35 +
  // 0.65 x grip, so 400 seconds gives 0.5 and 0.675. The frame run after setting the time adds
  // only 1/60 second, far inside the tolerance.
  for (Row r : {Row{0.0f, 1.0f, 1.0f}, Row{400.0f, 0.5f, 0.675f}, Row{800.0f, 0.0f, 0.35f}, Row{900.0f, 0.0f, 0.35f}}) {
    game->_timeInRun = r.seconds;
    world.frame(1.0f / 60.0f);
    ASSERT_NE(car->configuration, nullptr);
    EXPECT_NEAR(car->configuration->FrictionMultiplier, r.grip, 1e-3f) << r.seconds;
    EXPECT_NEAR(score->GameControllerMultiplier, r.scoreFactor, 1e-3f) << r.seconds;
  }
}

TEST_F(RunTest, TimeAfterACrashDoesNotCountTowardsTheGripLoss) {
  Seconds(2.0f);
  state->SetState(GameState::postGame);
  const float before = game->_timeInRun;
  Seconds(3.0f);
  EXPECT_EQ(game->_timeInRun, before);
}

// The limit lies between 4.9 and 5.1 seconds of unbroken flight. Touching the ground sets
// timeInAir back to 0, so the second flight has to exceed the limit on its own.
TEST_F(RunTest, TooLongInTheAirEndsTheRun) {
  car->grounded = false;
  Seconds(4.9f);
  car->grounded = true;
  Seconds(0.1f);
  EXPECT_TRUE(InGame());
  EXPECT_EQ(game->timeInAir, 0.0f);
  car->grounded = false;
  Seconds(5.1f);
  EXPECT_FALSE(InGame());
}

TEST_F(RunTest, LyingOnTheRoofEndsTheRunWithoutAnyContact) {
  int signals = 0;
  auto keep = crash->OnGameOver.connect([&] { ++signals; });
  Seconds(0.5f);
  EXPECT_TRUE(InGame());
  // Rolled 170 degrees about the forward axis, nearly upside down. No collision is sent, so the
  // crash check has to notice the attitude by itself.
  carObject->transform().setRotation(engine::math::euler(0.0f, 0.0f, 170.0f));
  Seconds(0.1f);
  EXPECT_FALSE(InGame());
  EXPECT_GT(signals, 0);
}

TEST_F(RunTest, OnlyAHardEnoughContactWithAWallEndsTheRun) {
  Seconds(0.1f);
  // The handler is called directly with a hand-made collision, so the wall's distance from the car
  // does not matter.
  engine::Collision soft{wall, nullptr, {}, engine::Vec3(0.0f), 1999.0f}; // 1.999 per kg of 1000
  crash->onCollisionEnter(soft);
  EXPECT_TRUE(InGame());
  // With the threshold at 0 an impulse of 0 is already enough, since reaching the threshold
  // counts. That leaves the layer as the sole difference between the two touches below.
  crash->_minImpulse = 0.0f;
  engine::Collision touch{wall, nullptr, {}, engine::Vec3(0.0f), 0.0f};
  wall->gameObject().setLayer(0); // not a wall: the road, a kerb
  crash->onCollisionEnter(touch);
  EXPECT_TRUE(InGame());
  wall->gameObject().setLayer(kWallLayer);
  crash->onCollisionEnter(touch);
  EXPECT_FALSE(InGame());
}

TEST_F(RunTest, TheHaltRampsTheDragUpThenFreezesTheCar) {
  Seconds(0.1f);
  state->SetState(GameState::postGame);
  // Step i of the ramp is 1000 x (i / 9)^4: step 3 gives 1000 x 81 / 6561 = 12.3457. Each step
  // lasts 0.4 seconds, so the car is frozen 4 seconds after the game over.
  const float expected[] = {0.0f, 0.15242f, 2.43865f, 12.3457f, 39.0184f, 95.2599f, 197.531f, 365.953f, 624.295f, 1000.0f};
  for (int i = 0; i < 10; ++i) {
    // The tolerance is relative plus a small absolute part, because at step 0 the expected drag is
    // 0 and a relative one alone would allow no error.
    EXPECT_NEAR(body->drag(), expected[i], expected[i] * 1e-3f + 1e-4f) << "step " << i;
    EXPECT_FALSE(body->isKinematic());
    Seconds(0.4f);
  }
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(score->enabled());
}

TEST_F(RunTest, AContinuePutsTheCarOnTheFarthestPieceAndReleasesItAfterTheDelay) {
  Seconds(0.5f);
  EXPECT_TRUE(game->CanRetryCurrentRun());
  state->SetState(GameState::postGame);
  // One second in, the halt is at its third step of drag (2.43865) and has not yet made the body
  // kinematic.
  Seconds(1.0f); // granted while the halt is still running
  game->RestartCurrentRun();
  // Counted at once, carried out at the next physics step (so a replay meets it on the same step).
  EXPECT_FALSE(game->CanRetryCurrentRun());
  EXPECT_TRUE(game->ContinuePending());
  EXPECT_FALSE(InGame());
  run.frames(1);
  EXPECT_FALSE(game->ContinuePending());
  EXPECT_TRUE(InGame());
  EXPECT_EQ(carObject->transform().position(), piece->safePosition);
  // Kinematic here because of the continue's own delay, not the halt. The checks below place the
  // release between about 0.9 and 1.1 seconds after the car is moved.
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(score->enabled());
  Seconds(0.9f);
  EXPECT_TRUE(body->isKinematic());
  Seconds(0.2f);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(body->drag(), manager->defaultDrag);
  // The old halt would have frozen the car 4 seconds after the game over; this wait runs past that
  // moment.
  Seconds(4.0f); // the halt begun before the continue does not come back
  EXPECT_FALSE(body->isKinematic());
}

TEST_F(RunTest, AFurtherGameOverKeepsThePendingSummaryAndItsMark) {
  score->score.SetValue(1000.0f);
  Seconds(0.1f);
  state->SetState(GameState::postGame);
  inventory.LastRunSummary.DoubleCoinsAdBonus = true; // the game-over screen doubled the coins
  score->score.SetValue(5000.0f);
  // Assigning postGame again still raises the pre-change event. Taking a new summary on it would
  // store 5000 and lose the doubling mark.
  state->SetState(GameState::postGame); // still on the roof
  EXPECT_TRUE(inventory.LastRunSummary.DoubleCoinsAdBonus);
  EXPECT_EQ(inventory.LastRunSummary.Score.GetValue(), 1000);
}

TEST_F(RunTest, LeavingDuringTheRunCommitsItsCoinsAndHighScoreOnce) {
  inventory.Coins().SetValue(1000);
  Seconds(0.1f);
  score->score.SetValue(2500.0f);
  LeaveStage();
  // 2500 x 0.05 = 125 coins for the score, and a tenth of the 2500 points above the old high score
  // of 0.
  EXPECT_EQ(inventory.Coins().GetValue(), 1000 + 125 + 250); // the score's coins and the high-score bonus
  EXPECT_EQ(inventory.GetHighScore("forest"), 2500);
  // The summary was used up when the stage was left, so applying it again adds nothing.
  inventory.ApplyRunSummary();
  EXPECT_EQ(inventory.Coins().GetValue(), 1375);

  Load("forest"); // a second run that crashes and is left: its own coins only
  score->score.SetValue(100.0f);
  Seconds(0.1f);
  state->SetState(GameState::postGame);
  LeaveStage();
  // 100 x 0.05 = 5 coins. There is no bonus because 100 is below the 2500 on record, and the game
  // over followed by leaving pays once, not twice.
  EXPECT_EQ(inventory.Coins().GetValue(), 1375 + 5);
  EXPECT_EQ(inventory.GetHighScore("forest"), 2500);
}

TEST_F(RunTest, TheSummaryIsASnapshotOfTheRun) {
  inventory.TrySetHighScore("forest", 2000);
  inventory.Coins().SetValue(1000);
  // High score and coins are set before this Load because the stage loaded by SetUp began without
  // them.
  Load("forest"); // the run starts with that high score
  score->score.SetValue(2500.4f);
  score->totalBonusPoints = 300;
  RunSummary s = RunSummarizer(world, score).GetRunSummary();
  EXPECT_EQ(s.StageApiName, "forest");
  EXPECT_EQ(s.Score.GetValue(), 2500);
  EXPECT_EQ(s.OldHighScore.GetValue(), 2000);
  EXPECT_EQ(s.CoinsEarnedNoBonus.GetValue(), 125);
  EXPECT_EQ(s.TrickBonusCoins.GetValue(), 15);
  // A tenth of the 500 points gained over the old 2000. Trick coins use the score's rate instead:
  // 300 x 0.05 = 15.
  EXPECT_EQ(s.HighScoreBonusCoins.GetValue(), 50);
  EXPECT_EQ(s.OldCoinTotal.GetValue(), 1000);
  EXPECT_FALSE(s.DoubleCoinsAdBonus);
  inventory.Coins().SetValue(7); // a snapshot, not a view
  EXPECT_EQ(s.OldCoinTotal.GetValue(), 1000);

  // 19 x 0.05 = 0.95, and a part of a coin is dropped rather than rounded up.
  score->score.SetValue(19.0f);
  EXPECT_EQ(RunSummarizer(world, score).GetRunSummary().CoinsEarnedNoBonus.GetValue(), 0);

  // A stage that pays at its own rate: the summary's coins follow it.
  score->_scoreToMoneyMultiplier = 0.1f;
  score->score.SetValue(2500.0f);
  s = RunSummarizer(world, score).GetRunSummary();
  EXPECT_EQ(s.CoinsEarnedNoBonus.GetValue(), 250);
  EXPECT_EQ(s.TrickBonusCoins.GetValue(), 30);
}

TEST_F(RunTest, AStageWithoutARecordSaysSoAndStillSummarises) {
  // Has to exist before Load, since the error is logged while the stage loads.
  engine::LogCapture log;
  Load("nowhere");
  EXPECT_TRUE(log.contains("Could not find StageConfig for stage \"nowhere\".", engine::LogLevel::error));
  score->score.SetValue(400.0f);
  RunSummary s = RunSummarizer(world, score).GetRunSummary();
  EXPECT_EQ(s.StageApiName, "");
  EXPECT_EQ(s.Score.GetValue(), 400);
  // Without a record the usual rate of 0.05 still applies: 400 x 0.05 = 20.
  EXPECT_EQ(s.CoinsEarnedNoBonus.GetValue(), 20);
}

TEST_F(RunTest, ATopSpeedOfNothingReadsAsStandingStill) {
  Seconds(0.1f);
  car->velocity = {0.0f, 0.0f, 25.0f};
  // A multiplier of 0 leaves no top speed to divide by; the result has to be exactly 0, not
  // infinity, even though the car moves at 25.
  car->configuration->TopSpeedMultiplier = 0.0f;
  EXPECT_EQ(manager->GetSpeedDecimal(), 0.0f);
  car->configuration->TopSpeedMultiplier = 1.0f;
  EXPECT_NEAR(manager->GetSpeedDecimal(), 25.0f / car->configuration->MaxDrivetrainSpeed, 1e-5f);
}

} // namespace
