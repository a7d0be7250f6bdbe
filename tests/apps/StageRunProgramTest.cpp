// Scripted stage runs of the real program: the autopilot plays, the stage is left
// and its summary printed as one JSON line and saved (a run that could not be
// saved fails and says so); the same seed plays the same run; a stage that does
// not exist, or a scripted drive on a stage, is refused.
#include "engine/platform/DataFolderLock.h"

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::ProgramRun;
using testing_support::runProgram;
using testing_support::TempFolder;

struct StageRunProgram : ::testing::Test {
  TempFolder data, scratch;
  ProgramRun run(std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", data.path().string()});
    return runProgram(VELORA_BINARY, args, scratch.path());
  }
  nlohmann::json autopilot(const char* stage, const char* seed) {
    ProgramRun r = run({"--headless", "--stage", stage, "--autopilot", "--seconds", "30", "--seed", seed});
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out, nullptr, false);
  }
};

TEST_F(StageRunProgram, TheAutopilotsRunIsPrintedSavedAndRepeatable) {
  const nlohmann::json first = autopilot("wangan", "3");
  ASSERT_TRUE(first.is_object()) << first;
  for (const char* key : {"stage", "score", "coins_earned", "coin_total", "high_score", "distance_km", "duration_s", "end"})
    EXPECT_TRUE(first.contains(key)) << key;
  EXPECT_EQ(first["stage"], "wangan");
  EXPECT_TRUE(first["end"] == "wall" || first["end"] == "roll" || first["end"] == "air" || first["end"] == "time");
  // A development build hands every start its test coins; a player's starts from none.
  const int start = first["coin_total"].get<int>() - first["coins_earned"].get<int>();
  const bool development = start == 100000;
  if (!development) {
    EXPECT_EQ(start, 0);
  }

  // Another process on the same saves: the same run, its coins added to the stored ones.
  const nlohmann::json second = autopilot("wangan", "3");
  ASSERT_TRUE(second.is_object());
  for (const char* key : {"score", "distance_km", "duration_s", "end"}) EXPECT_EQ(second[key], first[key]) << key;
  // The same score is no new high score: no bonus coins the second time.
  EXPECT_EQ(second["coins_earned"], first["coins_earned"].get<int>() - first["score"].get<int>() / 10);
  EXPECT_EQ(second["coin_total"],
            (development ? start : first["coin_total"].get<int>()) + second["coins_earned"].get<int>());
  EXPECT_EQ(second["high_score"], first["high_score"]);
}

TEST_F(StageRunProgram, TheSameSeedPlaysTheSameRunHeadlessAndInWindowsOfTwoSizes) {
  // The autopilot's finger lies at fractions of the screen: a headless run (its
  // screen 1080 x 1920) and windows in portrait and landscape play one run. Ten
  // seconds of the canyon part runs whose finger was placed in pixels.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY unset); scripts/test runs this under xvfb-run";
  const std::vector<std::string> stage{"--stage", "canyon", "--autopilot", "--seed", "2", "--seconds", "10"};
  auto play = [&](std::vector<std::string> window) {
    window.insert(window.end(), stage.begin(), stage.end());
    ProgramRun r = run(window);
    EXPECT_EQ(r.status, 0) << r.err;
    return std::pair(nlohmann::json::parse(r.out, nullptr, false), r.err);
  };
  const auto [headless, headlessLog] = play({"--headless"});
  ASSERT_TRUE(headless.is_object()) << headlessLog;
  for (const auto& size : {std::pair("540", "960"), std::pair("1280", "720")}) {
    const auto [windowed, log] = play({"--width", size.first, "--height", size.second});
    if (log.find("running headless") != std::string::npos) GTEST_SKIP() << "no usable display: " << log;
    ASSERT_TRUE(windowed.is_object()) << log;
    for (const char* key : {"score", "distance_km", "duration_s", "curve_drift_deg", "end"})
      EXPECT_EQ(windowed[key], headless[key]) << key << " in a " << size.first << " x " << size.second << " window";
  }
}

TEST_F(StageRunProgram, UnknownStagesAndAutopilotsOutsideAStageAreRefused) {
  ProgramRun r = run({"--headless", "--stage", "moon", "--seconds", "1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no stage named 'moon'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("forest wangan grassrally"), std::string::npos) << r.err;
  r = run({"--headless", "--scene", "drive", "--autopilot", "--seconds", "1"});
  EXPECT_EQ(r.status, 2);
  // A stage is the player's or the autopilot's to drive: a drive pattern was ignored before.
  for (std::vector<std::string> args : {std::vector<std::string>{"--stage", "forest"}, {"--autopilot"}}) {
    args.insert(args.end(), {"--headless", "--drive", "circle", "--seconds", "1"});
    r = run(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--drive scripts the drive, test-track and car-drift scenes"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  r = run({"--headless", "--stage", "FOREST", "--seconds", "1"}); // letter case does not matter
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"end\":\"time\""), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("ran 60 frames of scene 'forest'"), std::string::npos) << r.err;
}

TEST_F(StageRunProgram, ASecondStartSaysOnlyWhatAPlayerOrAScriptNeeds) {
  // Fifteen lines on every start before: settings looked up and not found, a
  // mirroring warning for pieces that mirror well, the music's render time.
  ProgramRun first = run({"--headless", "--stage", "forest", "--autopilot", "--seconds", "1", "--seed", "5"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.err.find("GameSettings: Could not get "), std::string::npos) << "a first start finds no settings";
  ProgramRun second = run({"--headless", "--stage", "forest", "--autopilot", "--seconds", "1", "--seed", "5"});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.err, "SETUP: RandomHelper seed: 5\nvelora: ran 60 frames of scene 'forest' headless\n");
}

TEST_F(StageRunProgram, ARunWhoseSaveFailsSaysSoAndFails) {
  // The device id fits on the disk, the record does not: it ended with exit 0
  // and a coin total that was never stored.
  ProgramRun r = testing_support::runProgramOnAFullDisk(
      VELORA_BINARY, {"--headless", "--stage", "forest", "--seconds", "2", "--data-dir", data.path().string()}, 100);
  EXPECT_EQ(r.status, 1) << r.err;
  const nlohmann::json line = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_TRUE(line.is_object()) << r.out;
  EXPECT_EQ(line.value("saved", true), false) << r.out;
  EXPECT_NE(r.err.find("error: preferences: could not save: cannot write " + (data / "preferences.dat").string() +
                       ": File too large"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("velora: the run's coins and high score could not be saved"), std::string::npos) << r.err;

  // With room on the disk the same run is saved, and the line has no mark.
  r = run({"--headless", "--stage", "forest", "--seconds", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("saved"), std::string::npos) << r.out;

  // A second copy on the folder was told it saves nothing: not a failure, but marked.
  engine::DataFolderLock owner = engine::DataFolderLock::acquire(data.path());
  ASSERT_TRUE(owner.owned());
  r = run({"--headless", "--stage", "forest", "--seconds", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"saved\":false"), std::string::npos) << r.out;
}

} // namespace
