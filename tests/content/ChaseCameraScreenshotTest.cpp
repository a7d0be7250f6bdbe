// Pictures of the chase camera from the real program under a (virtual) display:
// the first frame of a run, and the car mid-drift on two stages (the frames the
// drift test checks). Each is kept in screenshots/ beside the test for a look.
#include "support/Screenshot.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Box {
  double x0, y0, x1, y1; // fractions of the picture, y from the top
};

struct BoxFigures {
  double brightness = 0;   // mean, [0, 1]
  double white = 0;        // share of near-white pixels
  double colourful = 0;    // share of strongly coloured pixels
  double lampRed = 0;      // share of glowing red pixels (tail lamps)
};

BoxFigures measure(const testing_support::Screenshot& s, const Box& b) {
  BoxFigures f;
  long n = 0;
  for (int y = static_cast<int>(b.y0 * s.height); y < static_cast<int>(b.y1 * s.height); ++y)
    for (int x = static_cast<int>(b.x0 * s.width); x < static_cast<int>(b.x1 * s.width); ++x, ++n) {
      const unsigned char* p = s.pixel(x, y);
      const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
      f.brightness += (p[0] + p[1] + p[2]) / 765.0;
      f.white += lo > 200;
      f.colourful += hi - lo > 90;
      f.lampRed += p[0] > 190 && p[1] < 90 && p[2] < 90;
    }
  if (n > 0) {
    f.brightness /= n;
    f.white /= n;
    f.colourful /= n;
    f.lampRed /= n;
  }
  return f;
}

/// VELORA_SCREENSHOT_DIR keeps the pictures for a person to look at.
testing_support::Screenshot shoot(const std::string& scene, int frames) {
  return testing_support::takeScreenshot(VELORA_BINARY, scene + " --seed 4", frames, 270, 480);
}

TEST(ChaseCameraScreenshot, FirstFrameOfARunShowsTheCarOnTheRoadNotTheBarrier) {
  // The scene manager's panel slides off the new scene in its first tenth of a
  // second: frame 8 is the first the player sees whole.
  testing_support::Screenshot s = shoot("forest", 8);
  if (!s.skipReason.empty()) GTEST_SKIP() << s.skipReason;
  ASSERT_TRUE(s.taken) << s.log;
  // The barrier's inside was a bright red and white wall across the bottom third.
  const BoxFigures bottom = measure(s, {0.0, 2.0 / 3.0, 1.0, 1.0});
  EXPECT_LT(bottom.brightness, 0.35);
  EXPECT_LT(bottom.white, 0.05);
  const BoxFigures car = measure(s, {0.3, 0.4, 0.7, 0.8});
  EXPECT_GT(car.colourful, 0.05) << "the car in the middle of the picture";
}

struct DriftCase {
  const char* scene;
  int frame;
};

class DriftScreenshot : public ::testing::TestWithParam<DriftCase> {};

TEST_P(DriftScreenshot, ShowsTheCarFromBehindMidDrift) {
  const DriftCase& c = GetParam();
  testing_support::Screenshot s = shoot(c.scene, c.frame);
  if (!s.skipReason.empty()) GTEST_SKIP() << s.skipReason;
  ASSERT_TRUE(s.taken) << s.log;
  const BoxFigures middle = measure(s, {0.25, 0.3, 0.75, 0.8});
  EXPECT_GT(middle.colourful, 0.02) << "the car in the middle of the picture";
  const BoxFigures top = measure(s, {0.0, 0.0, 1.0, 0.15}), bottom = measure(s, {0.0, 0.85, 1.0, 1.0});
  // Sky or lit windows above, road below: they differ in light or in colour.
  EXPECT_TRUE(std::abs(top.brightness - bottom.brightness) > 0.03 || std::abs(top.colourful - bottom.colourful) > 0.05)
      << "sky above, road below: brightness " << top.brightness << " and " << bottom.brightness << ", colour "
      << top.colourful << " and " << bottom.colourful;
}

class NightScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(NightScreenshot, TheCarStandsOutWithItsLampsLitAndItsLightOnTheRoad) {
  // Frame 300: the car drives on, straight, in the middle of the picture.
  testing_support::Screenshot s = shoot(GetParam(), 300);
  if (!s.skipReason.empty()) GTEST_SKIP() << s.skipReason;
  ASSERT_TRUE(s.taken) << s.log;
  // The car and the road round it were about 0.075 bright (a dark car on a dark
  // road, by day the middle is about 0.2), with no lamp lit.
  const BoxFigures middle = measure(s, {0.3, 0.45, 0.7, 0.8});
  EXPECT_GT(middle.brightness, 0.13);
  EXPECT_GT(middle.lampRed, 0.002) << "tail lamps glow";
}

INSTANTIATE_TEST_SUITE_P(Stages, NightScreenshot, ::testing::Values("cruise-wangan", "cruise-tokyo2"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           std::string name = p.param;
                           std::erase(name, '-');
                           return name;
                         });

// The same frames and seed as the drift test in the scene tests.
INSTANTIATE_TEST_SUITE_P(Stages, DriftScreenshot,
                         ::testing::Values(DriftCase{"cruise-forest", 425}, DriftCase{"cruise-tokyo2", 258}),
                         [](const ::testing::TestParamInfo<DriftCase>& p) {
                           std::string name = p.param.scene;
                           std::erase(name, '-');
                           return name;
                         });

} // namespace
