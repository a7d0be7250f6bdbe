// Replays and challenges from the command line: a run of every stage, played
// again from its kept recording, prints the very line the run printed; a file
// that is no playable recording and a link that is no challenge are refused.
#include "content/stages/Stages.h"
#include "records/RecordingWriter.h"
#include "records/RecordingFixture.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ProgramRun;
using testing_support::runProgram;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// Both folders belong to one test, since gtest builds a fresh fixture for each. Every run of a
// test shares `data`, so a recording kept by one run is there for the next.
struct ReplayProgram : ::testing::Test {
  TempFolder data, scratch;
  // Takes the arguments by value so the data folder can be appended without touching the caller's
  // list.
  ProgramRun run(std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", data.path().string()});
    return runProgram(VELORA_BINARY, args, scratch.path());
  }
};

TEST_F(ReplayProgram, EveryStagesRunReplaysToTheSameLine) {
  const std::vector<std::string> stages = content::stageApiNames();
  // Without this floor a short or empty list would let the loop pass having checked little or
  // nothing.
  ASSERT_GE(stages.size(), 8u);
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const std::string& stage = stages[i];
    if (stage == "tutorial") continue; // it teaches steering: no run of its own to keep
    // The index gives each stage its own seed and picks the driver: index 3 plays seed 103 as a
    // novice, index 4 plays seed 104 on autopilot.
    const std::string seed = std::to_string(100 + i);
    // A beginner now and then, so some runs end in a crash (and its pause) before the time is up.
    const ProgramRun played = run({"--headless", "--stage", stage, i % 2 ? "--novice" : "--autopilot", "--seconds",
                                   "25", "--seed", seed});
    ASSERT_EQ(played.status, 0) << stage << ": " << played.err;
    const fs::path kept = data / ("runs/" + stage + "-" + seed + ".run");
    ASSERT_TRUE(fs::exists(kept)) << stage;
    // Neither stage, seed nor driver is passed, so all of them have to come from the recording.
    const ProgramRun replayed = run({"--headless", "--replay", kept.string()});
    EXPECT_EQ(replayed.status, 0) << stage << ": " << replayed.err;
    EXPECT_EQ(replayed.out, played.out) << stage;
    // Equality alone would also hold for two empty outputs; this pins the line to the stage asked
    // for.
    EXPECT_NE(played.out.find("\"stage\":\"" + stage + "\""), std::string::npos) << played.out;
  }
}

TEST_F(ReplayProgram, WhatCannotBePlayedIsRefusedAndLeftAsItIs) {
  const std::string good = velora::RecordingWriter::Write(testing_support::fixtureRecording());
  velora::RunRecording unfinished = testing_support::fixtureRecording();
  unfinished.result.reset();
  velora::RunRecording elsewhere = testing_support::fixtureRecording();
  // Both names change together, so the recording still agrees with itself and the unknown stage is
  // the only thing to refuse.
  elsewhere.stage = elsewhere.result->stage = "moon";
  // The cut-short case drops the last 7 bytes and keeps the beginning intact. The newer-version
  // case passes an explicit length of 6 because its last byte is zero, where a plain C string
  // would end.
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 7), "cannot be played (cut short)"},
      {"not a recording", "hello", "cannot be played (not a recording)"},
      {"of a newer version", std::string("VRUN\x09\x00", 6) + std::string(8, '\0'), "newer version"},
      {"never ended", velora::RecordingWriter::Write(unfinished), "never ended"},
      {"of a stage this game lacks", velora::RecordingWriter::Write(elsewhere), "no stage 'moon'"},
  };
  for (const Case& c : cases) {
    const fs::path file = scratch / "some.run";
    testing_support::writeBytes(file, c.bytes);
    const ProgramRun r = run({"--headless", "--replay", file.string()});
    // A file that cannot be played exits with 1; the refused command lines in the challenge test
    // exit with 2.
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(testing_support::readBytes(file), c.bytes) << c.what << ": the player's file stays";
    EXPECT_TRUE(r.out.empty()) << c.what;
  }
  const ProgramRun missing = run({"--headless", "--replay", (scratch / "none.run").string()});
  EXPECT_EQ(missing.status, 1);
}

TEST_F(ReplayProgram, AChallengeLinkPlaysItsStageAndSeedAndABrokenOneIsRefused) {
  // The link is the only source of stage and seed. The printed line is checked for the stage, and
  // the name of the kept file, forest-77, shows that the seed was taken too.
  const ProgramRun played = run({"--headless", "--autopilot", "--seconds", "5", "--challenge",
                                 "https://velora.game/challenge?stage=forest&seed=77&score=900"});
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_NE(played.out.find("\"stage\":\"forest\""), std::string::npos) << played.out;
  EXPECT_TRUE(fs::exists(data / "runs/forest-77.run"));

  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--challenge", "https://velora.game/challenge?stage=wangan"}, "not a challenge link: it names no seed"},
      {{"--challenge", "https://velora.game/challenge?stage=moon&seed=1"}, "no stage 'moon'"},
      // A new player owns the forest alone; another stage is free only as today's challenge.
      {{"--challenge", "https://velora.game/challenge?stage=canyon&seed=1"}, "not yours yet"},
      {{"--challenge", "https://velora.game/challenge?stage=wangan&seed=1", "--stage", "forest"}, "leave out"},
      {{"--replay", "x.run", "--daily"}, "give one of them"},
      {{"--replay", "x.run", "--autopilot"}, "drives itself"},
  };
  for (const Case& c : cases) {
    // One second keeps the test short should a case be accepted by mistake.
    std::vector<std::string> args = {"--headless", "--seconds", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun r = run(args);
    // The two replay cases name a file this test never creates, yet expect 2 and not the 1 of a
    // missing file: the clash of options is what must be reported.
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

} // namespace
