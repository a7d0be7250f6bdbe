// The real program, as a player or a script starts it: values that do not fit
// end the run before it starts, a second copy on one data folder plays without
// saving, and a screenshot that cannot be written fails the run.
#include "engine/platform/DataFolderLock.h"

#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

using testing_support::ProgramRun;
using testing_support::runProgram;
using testing_support::TempFolder;

namespace {

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct ProgramFixture : ::testing::Test {
  TempFolder data, scratch;
  ProgramRun run(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    args.insert(args.end(), {"--data-dir", data.path().string()});
    return runProgram(VELORA_BINARY, args, scratch.path(), env);
  }
};

TEST_F(ProgramFixture, ValuesThatDoNotFitEndWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"--headless", "--seconds", "1e300"}, "--seconds needs"}, // was a floating-point trap in Debug
      {{"--headless", "--seconds", "1.6e17", "--frames", "10"}, "--seconds needs"}, // ran 600 frames
      {{"--headless", "--screenshot", "shot.png"}, "--screenshot needs a window"},  // wrote nothing, exit 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    ProgramRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Usage: velora"), std::string::npos);
  }
}

TEST_F(ProgramFixture, RunsTheFramesAskedFor) {
  struct Case {
    std::vector<std::string> args;
    const char* ran;
  } cases[] = {
      {{"--seconds", "1000000", "--frames", "3"}, "ran 3 frames"}, // the longest run, cut short by --frames
      {{"--seconds", "0.00001"}, "ran 1 frames"},                  // any time at all is one frame
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args = {"--headless", "--scene", "demo"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ProgramRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.ran), std::string::npos) << r.err;
  }
}

TEST_F(ProgramFixture, SecondCopyOnOneDataFolderPlaysWithoutSaving) {
  {
    // This test process stands for the copy that is already playing.
    engine::DataFolderLock first = engine::DataFolderLock::acquire(data.path());
    ASSERT_TRUE(first.owned());
    ProgramRun second = run({"--headless", "--scene", "demo", "--frames", "2"});
    EXPECT_EQ(second.status, 0) << second.err;
    const std::string warning = "warning: velora: the game is already running with the data folder " +
                                data.path().string() + " (process " + std::to_string(::getpid()) +
                                "); this copy runs without saving\n";
    EXPECT_EQ(count(second.err, warning), 1) << second.err;
    EXPECT_EQ(count(second.err, "warning:") + count(second.err, "error:"), 1) << "nothing more to say: " << second.err;
    EXPECT_EQ(data.names(), (std::set<std::string>{engine::DataFolderLock::kFileName})); // wrote nothing
  }
  ProgramRun alone = run({"--headless", "--scene", "demo", "--frames", "2"});
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(alone.err.find("already running"), std::string::npos) << alone.err;
  EXPECT_TRUE(data.names().count("device-id")) << "the owner keeps its files";
}

TEST_F(ProgramFixture, ScreenshotThatCannotBeWrittenFailsTheRun) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY unset); scripts/test runs this under xvfb-run";
  struct Case {
    std::string path;
    const char* reason;
  } cases[] = {
      {"/dev/full", "not a regular file"}, // reported success before
      {(scratch / "missing" / "shot.png").string(), "cannot create a file beside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ProgramRun r = run({"--scene", "demo", "--frames", "2", "--width", "64", "--height", "64", "--screenshot", c.path},
                       {"SDL_VIDEODRIVER", "LIBGL_ALWAYS_SOFTWARE=1"});
    if (r.err.find("without a window") != std::string::npos) GTEST_SKIP() << "no usable display: " << r.err;
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("velora: no screenshot: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(ProgramFixture, SoundFileThatCannotBeWrittenEndsAWindowedRunWithTheReason) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY unset); scripts/test runs this under xvfb-run";
  // The window is open by then: it aborted on its way out before.
  ProgramRun r = run({"--scene", "demo", "--frames", "2", "--width", "64", "--height", "64", "--audio-wav",
                      (scratch / "missing" / "run.wav").string()},
                     {"SDL_VIDEODRIVER", "LIBGL_ALWAYS_SOFTWARE=1"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("velora: --audio-wav: "), std::string::npos) << r.err;
}

} // namespace
