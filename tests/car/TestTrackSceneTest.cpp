// The test-track scene from the command line: scripted driving printed as CSV.
#include "apps/velora/App.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A newline at the end adds no empty entry, so the size is the number of lines printed, and empty
// text gives none.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(TestTrackScene, PrintsOneCsvRowEveryHalfSecond) {
  std::ostringstream out, err;
  ASSERT_EQ(app::main({"--headless", "--scene", "test-track", "--seconds", "3", "--drive", "circle"}, out, err), 0)
      << err.str();
  const auto rows = lines(out.str());
  // One header and 3 / 0.5 = 6 rows; there is no row for time 0. The test stops on a wrong count
  // because the rows are indexed below.
  ASSERT_EQ(rows.size(), 7u) << out.str();
  EXPECT_EQ(rows[0], "t,speed,drift_deg,wheels_grounded");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(rows[1].rfind("0.5,", 0), 0u);
  EXPECT_EQ(rows[6].rfind("3.0,", 0), 0u);
  EXPECT_EQ(rows[6].back(), '4'); // all wheels on the ground
}

// Both runs share one process, so state left over from the first would show as well. The segments
// last 2 + 2 + 1 = 5 seconds, and the last one holds for the sixth.
TEST(TestTrackScene, TheSameDriveGivesTheSameRun) {
  std::string runs[2];
  for (auto& run : runs) {
    std::ostringstream out, err;
    ASSERT_EQ(app::main({"--headless", "--scene", "test-track", "--seconds", "6", "--drive", "2:0:1,2:1:1,1:-0.5:0.5:h"},
                        out, err),
              0);
    run = out.str();
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(TestTrackScene, WithoutAPatternNothingIsPrinted) {
  std::ostringstream out, err;
  ASSERT_EQ(app::main({"--headless", "--scene", "test-track", "--frames", "10"}, out, err), 0);
  EXPECT_EQ(out.str(), "");
}

TEST(TestTrackScene, ABadPatternIsAnErrorWithTheUsage) {
  std::ostringstream out, err;
  // The pattern lacks its throttle, which has to end in exit code 2.
  EXPECT_EQ(app::main({"--headless", "--scene", "test-track", "--drive", "3:0"}, out, err), 2);
  EXPECT_NE(err.str().find("DURATION:STEER:THROTTLE"), std::string::npos);
  EXPECT_NE(err.str().find("Usage: velora"), std::string::npos);
}

} // namespace
