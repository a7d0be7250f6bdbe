// Runs started by the archive, as the menu and the game-over screen start them:
// today's challenge on its stage and seed (owned or not) kept as a daily; a
// challenge only on the player's own stages or as today's; "Watch replay" plays
// the last run again and leaves the player's record as it was.
#include "app/MySceneManager.h"
#include "app/SystemsFixture.h"
#include "content/Content.h"
#include "content/common/LaunchOptions.h"
#include "game/GameController.h"
#include "inventory/PlayerInventory.h"
#include "records/RecordingReader.h"
#include "replay/RunArchive.h"
#include "replay/RunReplayer.h"
#include "road/RoadGenerator.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;
// Drives the archive inside a running game world, stepped by hand at 60 frames a second. Each test
// starts a run through the archive, lets the autopilot drive for some frames, and leaves the stage
// either by changing scene or by asking for the replay. Only then does it look at the last run,
// the kept best and the player's coins. Scene changes and the end of a run need frames to take
// effect, so the Frames calls between the steps matter.
constexpr float kFrame = 1.0f / 60.0f;

struct ArchiveRuns : ::testing::Test {
  testing_support::SystemsWorld systems;
  engine::World& world() { return systems.world(); }
  RunArchive& archive() { return systems.system<RunArchive>(); }

  void SetUp() override {
    content::registerScenes(world().sceneRegistry());
    auto& launch = world().addModule(std::make_unique<content::LaunchOptions>());
    launch.autopilot = content::AutopilotSkill::skilled();
    // Pins the archive's clock, so the daily challenge doesn't change with the date on which the
    // test runs.
    archive().fixedNow = std::int64_t(20'454) * 86400 + 3600; // 2026-01-01, 01:00 UTC
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world().frame(kFrame);
  }
  std::string Scene() { return world().loadedScenes().back()->name(); }
};

TEST_F(ArchiveRuns, TodaysChallengeIsPlayedOnItsStageAndSeedAndKeptAsADaily) {
  const DailyChallenge today = archive().TodaysChallenge();
  ASSERT_FALSE(today.stage.empty());
  EXPECT_EQ(today.day, 20'454);
  ASSERT_TRUE(archive().PlayDaily());
  Frames(120);
  ASSERT_TRUE(engine::equalsIgnoreCase(Scene(), today.stage)) << Scene();
  // The generator holds its seed as a signed int, so a daily seed above 2,147,483,647 shows up
  // negative there; the cast brings both sides to the same form.
  EXPECT_EQ(world().findObjectOfType<RoadGenerator>()->seed, static_cast<int>(today.seed));
  Frames(300);
  // Leaving the stage is what ends the run here; the last run is read only after the frames that
  // follow.
  systems.system<MySceneManager>().ChangeScene("empty");
  Frames(120);
  const auto& last = archive().LastRun();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->dailyDay, today.day);
  EXPECT_EQ(last->seed, today.seed);
  EXPECT_TRUE(archive().KeptBest(today.stage, today.seed).run);

  // On a stage the player lacks, that seed alone is free.
  std::string why;
  EXPECT_TRUE(archive().MayPlay(today.stage, today.seed, why));
  EXPECT_TRUE(archive().MayPlay("forest", 5, why)) << "the player's own stage, any seed";
  // The refusal can be checked only when the player lacks today's stage, since any seed may be
  // played on an owned one.
  if (!systems.system<PlayerInventory>().OwnsStage(today.stage)) {
    EXPECT_FALSE(archive().MayPlay(today.stage, today.seed + 1, why));
    EXPECT_NE(why.find("not yours yet"), std::string::npos) << why;
    EXPECT_FALSE(archive().PlayChallenge({today.stage, today.seed + 1, 100}, why));
  }
}

TEST_F(ArchiveRuns, WatchReplayPlaysTheLastRunAgainAndKeepsNothing) {
  std::string why;
  ASSERT_TRUE(archive().PlayChallenge({"forest", 42, 500}, why)) << why;
  Frames(60 + 600);
  systems.system<MySceneManager>().ChangeScene("empty");
  Frames(120);
  const std::shared_ptr<const RunRecording> last = archive().LastRun();
  ASSERT_TRUE(last && last->result);
  PlayerInventory& inventory = systems.system<PlayerInventory>();
  // Read after the run has been left and settled, so that its own coins are already counted and
  // any later change would come from the replay.
  const int coins = inventory.Coins().GetValue();

  ASSERT_TRUE(archive().WatchReplay(last));
  Frames(60);
  auto* replayer = world().findObjectOfType<RunReplayer>();
  ASSERT_NE(replayer, nullptr);
  auto* game = world().findObjectOfType<GameController>();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->replayStart);
  // Stops after 3000 frames, 50 seconds of game time, so a replay that never finishes fails the
  // next check instead of hanging the test.
  for (int i = 0; i < 3000 && !replayer->Finished(); ++i) Frames(1);
  EXPECT_TRUE(replayer->Finished());
  EXPECT_EQ(game->PendingSummary().Score.GetValue(), last->result->score) << "the same run";
  systems.system<MySceneManager>().ChangeScene("empty");
  Frames(120);
  EXPECT_EQ(inventory.Coins().GetValue(), coins) << "a replay earns nothing";
  EXPECT_EQ(archive().LastRun(), last) << "and is no run of its own";
  EXPECT_FALSE(archive().WatchReplay(nullptr));
}

TEST_F(ArchiveRuns, WatchReplayFromTheGameOverScreenWatchesTheRunJustPlayed) {
  std::string why;
  ASSERT_TRUE(archive().PlayChallenge({"forest", 43, std::nullopt}, why)) << why;
  Frames(60 + 600);
  // Taken while the run is still open. WatchThisRun has to close that run first, which pays out
  // its coins and makes it the last run, before the replay of it can start.
  const int coins = systems.system<PlayerInventory>().Coins().GetValue();
  ASSERT_TRUE(archive().WatchThisRun());
  Frames(60);
  const std::shared_ptr<const RunRecording> last = archive().LastRun();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->seed, 43u);
  EXPECT_GT(systems.system<PlayerInventory>().Coins().GetValue(), coins) << "leaving kept the run's coins";
  auto* replayer = world().findObjectOfType<RunReplayer>();
  ASSERT_NE(replayer, nullptr);
  EXPECT_EQ(replayer->recording, last);
}

} // namespace
