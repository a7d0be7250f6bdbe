// The stage scenes as a player meets them: the autopilot drives and scores, the
// three crashes end a run, a continue puts the car back on the road, leaving the
// stage commits the run once and the high score outlives a restart. Two runs of
// the same stage, seed and input are the same run.
#include "app/SystemsFixture.h"
#include "car/CarController.h"
#include "content/Content.h"
#include "content/cars/Autopilot.h"
#include "content/common/LaunchOptions.h"
#include "content/stages/Stages.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "game/ScoreController.h"
#include "inventory/PlayerInventory.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <optional>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using namespace velora;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

struct StageRun {
  testing_support::SystemsWorld systems;
  content::LaunchOptions* launch = nullptr;

  StageRun() { Prepare(); }
  void Prepare() {
    engine::World& w = systems.world();
    content::registerScenes(w.sceneRegistry());
    launch = &w.addModule(std::make_unique<content::LaunchOptions>());
  }
  engine::World& world() { return systems.world(); }
  PlayerInventory& inventory() { return systems.system<PlayerInventory>(); }

  void Load(const char* stage, bool autopilot = false, std::uint64_t seed = 1) {
    Load(stage, autopilot ? std::optional(content::AutopilotSkill::skilled()) : std::nullopt, seed);
  }
  void Load(const char* stage, std::optional<content::AutopilotSkill> driver, std::uint64_t seed) {
    launch->seed = seed;
    launch->autopilot = driver;
    inventory(); // the systems start before the scene asks them for the car
    ASSERT_TRUE(world().loadScene(stage));
    world().frame(kFrame);
  }
  void Leave() {
    world().loadScene("empty");
    world().frame(kFrame);
  }
  void Restart() {
    systems.restart();
    Prepare();
  }
  GameController& Game() { return *world().findObjectOfType<GameController>(); }
  GameState State() { return Game().StateController()->State(); }
  ScoreController& Score() { return *world().findObjectOfType<ScoreController>(); }
  CarController& Car() { return *world().findObjectOfType<CarController>(); }
  /// Runs until the run ends or the time is up; the seconds it ran.
  float RunUntilOver(float seconds) {
    int frames = 0;
    for (; frames < static_cast<int>(seconds * 60.0f) && State() == GameState::inGame; ++frames) world().frame(kFrame);
    return frames * kFrame;
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world().frame(kFrame);
  }
};

TEST(StageScene, EveryStageRecordHasAScene) {
  StageRun run;
  for (const char* stage : {"forest", "wangan", "grassrally", "industrial", "dock", "vaporwave", "canyon", "tokyo2",
                            "raceway", "FOREST"}) { // the tutorial's record has the tutorial's own scene
    run.Load(stage);
    EXPECT_EQ(run.Game().Stage() != nullptr, true) << stage;
    EXPECT_NE(run.world().findWithTag("Car"), nullptr) << stage;
    EXPECT_NE(run.world().findWithTag("ScoreController"), nullptr) << stage;
    EXPECT_NE(run.world().findWithTag("InputController"), nullptr) << stage;
    EXPECT_NE(run.world().findWithTag("RoadGenerator"), nullptr) << stage;
  }
}

TEST(StageScene, TheAutopilotScoresOnTheForest) {
  StageRun run;
  run.Load("forest", true);
  run.RunUntilOver(120.0f);
  const int score = run.Score().GetRunScore();
  EXPECT_GT(score, 0);
  EXPECT_GT(run.Score().DistanceTravelledKm(), 0.1f);
  run.Leave();
  const RunSummary& s = run.inventory().LastRunSummary;
  EXPECT_EQ(s.Score.GetValue(), score);
  EXPECT_EQ(run.inventory().Coins().GetValue(), s.CoinsEarnedTotal());
  EXPECT_EQ(run.inventory().GetHighScore("forest"), score);
}

TEST(StageScene, TheAutopilotDriftsThroughTheBendsOfEveryStage) {
  // Every stage can be driven sideways at the speed its bends leave the car: the
  // autopilot lasts half a minute on each (this seed), drifting, not gripping, in
  // the bends.
  for (const std::string& stage : content::stageApiNames()) {
    if (stage == "tutorial") continue;
    StageRun run;
    run.Load(stage.c_str(), true, 2);
    const float lasted = run.RunUntilOver(30.0f);
    const double drift = run.world().findObjectOfType<content::Autopilot>()->figures().MeanCurveDriftDegrees();
    EXPECT_GE(lasted, 30.0f) << stage;
    EXPECT_GE(drift, 14.0) << stage; // early in a run the grip is fresh and the slides short
    EXPECT_LE(drift, 40.0) << stage;
  }
}

TEST(StageScene, ABeginnerLivesThroughTheFirstTenSecondsOfEveryStage) {
  // The first corner a stage lays comes once the throttle is up and the car is
  // settled: on seeds 1 to 20 the beginner is still driving after ten seconds.
  for (const std::string& stage : content::stageApiNames()) {
    if (stage == "tutorial") continue;
    StageRun run;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      run.Load(stage.c_str(), content::AutopilotSkill::novice(), seed);
      EXPECT_GE(run.RunUntilOver(10.0f), 10.0f) << stage << ", seed " << seed;
    }
  }
}

TEST(StageScene, DrivingStraightOnEndsAtAWall) {
  StageRun run;
  run.Load("forest");
  run.RunUntilOver(60.0f);
  EXPECT_EQ(run.State(), GameState::postGame);
  EXPECT_EQ(run.Game().EndCause(), RunEndCause::wall);
}

TEST(StageScene, AfterACrashROrEnterStartsTheStageAgain) {
  StageRun run;
  run.Load("forest");
  run.RunUntilOver(60.0f);
  ASSERT_EQ(run.State(), GameState::postGame);
  auto press = [&](engine::Key key) {
    run.world().input().keyPressed[static_cast<int>(key)] = true;
    run.world().frame(kFrame);
    run.world().input().keyPressed[static_cast<int>(key)] = false;
  };
  press(engine::Key::r); // straight after the crash: too soon
  run.Seconds(0.5f);
  EXPECT_EQ(run.State(), GameState::postGame);
  run.Seconds(0.6f);
  press(engine::Key::enter);
  run.Seconds(0.5f); // the panel covers, the stage loads anew
  EXPECT_EQ(run.State(), GameState::inGame);
  EXPECT_EQ(run.Score().GetRunScore(), 0);
}

TEST(StageScene, ACarOnItsRoofEndsTheRun) {
  StageRun run;
  run.Load("forest");
  run.Seconds(1.0f);
  engine::Transform& car = run.Car().transform();
  car.setPosition(car.position() + Vec3(0.0f, 1.0f, 0.0f));
  car.setRotation(car.rotation() * engine::math::euler(0.0f, 0.0f, 180.0f));
  EXPECT_LT(run.RunUntilOver(1.0f), 1.0f);
  EXPECT_EQ(run.Game().EndCause(), RunEndCause::roll);
}

// Off the road the ground catches the car, but no wheel finds road there: it
// counts as airborne and the air rule ends the run within seconds.
TEST(StageScene, ACarThatLeavesTheRoadEndsTheRunByTheAirRule) {
  StageRun run;
  run.Load("forest");
  run.Seconds(1.0f);
  run.Car().transform().setPosition({-300.0f, 2.0f, 0.0f});
  const float ran = run.RunUntilOver(60.0f);
  EXPECT_EQ(run.Game().EndCause(), RunEndCause::air);
  EXPECT_GT(ran, 5.0f);
  EXPECT_LT(ran, 5.5f);
  EXPECT_GT(run.Car().transform().position().y, -5.0f); // it never falls out of the world
}

TEST(StageScene, AContinuePutsTheCarOnTheFarthestPieceAndReleasesItLater) {
  StageRun run;
  run.Load("forest");
  run.RunUntilOver(60.0f);
  ASSERT_EQ(run.State(), GameState::postGame);
  run.Seconds(5.0f); // halted and frozen
  auto* body = run.Car().getComponent<engine::RigidBody>();
  EXPECT_TRUE(body->isKinematic());
  TrackableRoadSection* farthest = run.Car().getComponent<CarTracker>()->MaxSection();
  ASSERT_NE(farthest, nullptr);
  ASSERT_TRUE(run.Game().CanRetryCurrentRun());
  run.Game().RestartCurrentRun();
  EXPECT_FALSE(run.Game().CanRetryCurrentRun());
  run.world().frame(kFrame); // a continue is carried out at the next physics step
  const Vec3 safe = farthest->GetSafeStartPosition();
  const Vec3 at = run.Car().transform().position();
  EXPECT_NEAR(at.x, safe.x, 0.01f);
  EXPECT_NEAR(at.z, safe.z, 0.01f);
  run.Seconds(0.9f);
  EXPECT_TRUE(body->isKinematic());
  run.Seconds(0.2f);
  EXPECT_FALSE(body->isKinematic());
  run.Seconds(0.5f);
  EXPECT_EQ(run.State(), GameState::inGame);
  EXPECT_GT(glm::length(run.Car().GetVelocity()), 2.0f); // driving off again
}

TEST(StageScene, LeavingCommitsTheRunOnceAndTheHighScoreOutlivesARestart) {
  StageRun run;
  run.Load("forest");
  run.Seconds(1.0f);
  run.Score().score.SetValue(1000.0f);
  run.Leave(); // mid-run
  EXPECT_EQ(run.inventory().Coins().GetValue(), 50 + 100); // the score's coins and the new high score's
  run.Load("forest");
  run.Seconds(0.5f);
  run.Leave(); // nothing scored: nothing added, the high score stays
  EXPECT_EQ(run.inventory().Coins().GetValue(), 150);
  run.Restart();
  EXPECT_EQ(run.inventory().GetHighScore("forest"), 1000);
  EXPECT_EQ(run.inventory().Coins().GetValue(), 150);
}

/// The car's pose every second of an autopilot run, hashed.
std::vector<std::uint64_t> PoseHashes(std::uint64_t seed, float seconds) {
  StageRun run;
  run.Load("forest", true, seed);
  std::vector<std::uint64_t> hashes;
  for (int second = 0; second < static_cast<int>(seconds); ++second) {
    run.Seconds(1.0f);
    const engine::Transform& t = run.Car().transform();
    const float values[] = {t.position().x, t.position().y, t.position().z, t.rotation().x,
                            t.rotation().y, t.rotation().z, t.rotation().w};
    std::uint64_t h = 1469598103934665603ull;
    for (float v : values) h = (h ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull;
    hashes.push_back(h);
  }
  return hashes;
}

TEST(StageScene, TheSameSeedAndInputMakeTheSameRun) {
  const auto a = PoseHashes(7, 15.0f);
  EXPECT_EQ(a, PoseHashes(7, 15.0f));
  EXPECT_NE(a, PoseHashes(8, 15.0f)); // and the seed does matter
}

} // namespace
