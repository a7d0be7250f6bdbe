// Scripted drive patterns: the built-ins, the segment syntax and its errors.
#include "car/DrivePattern.h"

#include <gtest/gtest.h>

using namespace velora;

namespace {

// Segments are joined by commas, a space after the comma is accepted, and a trailing h pulls the
// handbrake. Here they start at 0, 2 and 2 + 1.5 = 3.5 seconds. A start time belongs to the new
// segment, and a time before 0 gets the first one.
TEST(DrivePattern, SegmentsHoldInTurnAndTheLastHoldsOn) {
  std::string error;
  auto p = DrivePattern::Parse("2:0:1, 1.5:-0.5:0.25:h,3:1:0", error);
  ASSERT_TRUE(p) << error;
  struct Case {
    double t;
    float steering, throttle;
    bool handbrake;
  } cases[] = {
      {0.0, 0, 1, false}, {1.99, 0, 1, false}, {2.0, -0.5f, 0.25f, true}, {3.4, -0.5f, 0.25f, true},
      {3.5, 1, 0, false}, {100.0, 1, 0, false}, {-1.0, 0, 1, false},
  };
  for (const Case& c : cases) {
    DriveControls d = p->At(c.t);
    EXPECT_FLOAT_EQ(d.steering, c.steering) << c.t;
    EXPECT_FLOAT_EQ(d.throttle, c.throttle) << c.t;
    EXPECT_EQ(d.handbrake, c.handbrake) << c.t;
  }
}

TEST(DrivePattern, BuiltIns) {
  std::string error;
  auto circle = DrivePattern::Parse("circle", error);
  ASSERT_TRUE(circle);
  EXPECT_FLOAT_EQ(circle->At(1).steering, 0);
  EXPECT_FLOAT_EQ(circle->At(1).throttle, 1);
  EXPECT_FLOAT_EQ(circle->At(19).steering, 1); // held to the right until the end
  auto straight = DrivePattern::Parse("straight", error);
  ASSERT_TRUE(straight);
  EXPECT_FLOAT_EQ(straight->At(19).steering, 0);
  EXPECT_FLOAT_EQ(straight->At(19).throttle, 1);
  // The samples fit a cycle of four seconds once the weaving has begun: 5, 9 and 1000.5 lie 1, 1
  // and 0.5 past a multiple of four and steer left, while 3.5 and 7 lie 3.5 and 3 past and steer
  // right.
  auto slalom = DrivePattern::Parse("slalom", error);
  ASSERT_TRUE(slalom);
  EXPECT_FLOAT_EQ(slalom->At(1).steering, 0);
  EXPECT_FLOAT_EQ(slalom->At(3.5).steering, 1); // half a swing
  EXPECT_FLOAT_EQ(slalom->At(5).steering, -1);
  EXPECT_FLOAT_EQ(slalom->At(7).steering, 1);
  EXPECT_FLOAT_EQ(slalom->At(9).steering, -1); // and on it goes
  EXPECT_FLOAT_EQ(slalom->At(1000.5).steering, -1);
}

// Looks for a fragment of each message, so the wording around it may change. The nan case matters
// because nan compares false with both limits and would slip past a plain "too low or too high"
// test.
TEST(DrivePattern, RejectsBadPatternsWithAReason) {
  struct Case {
    const char* text;
    const char* mentions;
  } cases[] = {
      {"", "empty"},
      {"spiral", "DURATION:STEER:THROTTLE"},
      {"1:0", "DURATION:STEER:THROTTLE"},
      {"0:0:1", "duration"},
      {"-2:0:1", "duration"},
      {"x:0:1", "duration"},
      {"0x10:0:1", "duration"},  // hexadecimal is refused
      {"1e300:0:1", "duration"}, // beyond any run
      {"inf:0:1", "duration"},
      {"+2:0:1", "duration"},
      {"1:1.5:1", "steering"},
      {"1:0:2", "throttle"},
      {"1:0:nan", "throttle"},
      {"1:0:1:x", "':h'"},
      {"1:0:1,", "DURATION:STEER:THROTTLE"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message from an earlier pattern cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(DrivePattern::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << ": " << error;
  }
}

} // namespace
