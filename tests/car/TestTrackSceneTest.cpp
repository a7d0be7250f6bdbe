// The test-track scene from the command line: scripted driving printed as CSV,
// and a car that leaves the slab.
#include "apps/velora/App.h"
#include "car/TestTrackFixture.h"
#include "content/cars/CarFloor.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A newline at the end of the text adds no empty row, so the row counts below are exact.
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
  // One header and 3 / 0.5 = 6 rows; the first is for 0.5 s, as there is none for the start.
  ASSERT_EQ(rows.size(), 7u) << out.str();
  EXPECT_EQ(rows[0], "t,speed,drift_deg,wheels_grounded");
  EXPECT_EQ(rows[1].rfind("0.5,", 0), 0u);
  EXPECT_EQ(rows[6].rfind("3.0,", 0), 0u);
  EXPECT_EQ(rows[6].back(), '4'); // all wheels on the ground
}

// The pattern strings together steps of duration, steering and throttle, the last with the
// handbrake. They add up to 5 s, so the 6 s run also covers the time after the pattern ends.
TEST(TestTrackScene, TheSameDriveGivesTheSameRun) {
  std::string runs[2];
  for (auto& run : runs) {
    std::ostringstream out, err;
    ASSERT_EQ(app::main({"--headless", "--scene", "test-track", "--seconds", "6", "--drive", "2:0:1,2:1:1,1:-0.5:0.5:h"},
                        out, err),
              0);
    run = out.str();
  }
  // Compares the whole printed text, so a difference in any printed digit of any row fails.
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(TestTrackScene, WithoutAPatternNothingIsPrinted) {
  std::ostringstream out, err;
  ASSERT_EQ(app::main({"--headless", "--scene", "test-track", "--frames", "10"}, out, err), 0);
  EXPECT_EQ(out.str(), "");
}

// "3:0" lacks the throttle field. The exit code must be 2, with both the expected form and the
// usage on the error stream.
TEST(TestTrackScene, ABadPatternIsAnErrorWithTheUsage) {
  std::ostringstream out, err;
  EXPECT_EQ(app::main({"--headless", "--scene", "test-track", "--drive", "3:0"}, out, err), 2);
  EXPECT_NE(err.str().find("DURATION:STEER:THROTTLE"), std::string::npos);
  EXPECT_NE(err.str().find("Usage: velora"), std::string::npos);
}

TEST(TestTrackScene, ACarOffTheSlabIsPutBackWhereItStartedNotLeftFalling) {
  // It fell for the rest of the run, reaching 1.4 million m/s.
  cartest::TestTrack track;
  // Read before the car is moved, as this is the place it must return to.
  const engine::Vec3 start = track.car->transform().position();
  track.place({320.0f, 0.0f, 0.0f}); // beyond the slab's edge at x = 300
  engine::LogCapture log;
  // Tracks the lowest height after every frame, because the final position alone wouldn't show how
  // far the car fell.
  float lowest = 0.0f;
  track.run(5.0f, [&] { lowest = std::min(lowest, track.car->transform().position().y); });
  // The catch is at -30 m; the extra 5 m allows for the distance fallen before the car is noticed.
  EXPECT_GT(lowest, -35.0f);
  EXPECT_EQ(log.count("CarFloor: the car fell below -30 m; put it back where it started"), 1);
  // Exactly one catch shows that the car stayed on the slab after being put back.
  EXPECT_EQ(content::CarFloor::Of(track.world).Catches(), 1);
  EXPECT_LT(engine::math::magnitude(track.car->transform().position() - start), 1.0f);
  EXPECT_EQ(track.wheelsGrounded(), 4);
}

} // namespace
