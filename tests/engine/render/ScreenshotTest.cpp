// The whole program in a window: velora draws a scene under a (virtual) display
// with Mesa's software renderer and writes a screenshot, which must show sky above
// and ground or road below. Skips without a display.
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Band {
  double r = 0, g = 0, b = 0, spread = 0; // mean colour in [0, 1], spread of brightness
};

/// Mean colour of the rows [y0, y1) of an RGBA picture.
Band band(const unsigned char* px, int w, int y0, int y1) {
  Band m;
  double sum2 = 0;
  long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < w; ++x, ++n) {
      const unsigned char* p = px + (static_cast<long>(y) * w + x) * 4;
      m.r += p[0] / 255.0;
      m.g += p[1] / 255.0;
      m.b += p[2] / 255.0;
      double l = (p[0] + p[1] + p[2]) / 765.0;
      sum2 += l * l;
    }
  m.r /= n;
  m.g /= n;
  m.b /= n;
  double mean = (m.r + m.g + m.b) / 3.0;
  m.spread = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
  return m;
}

struct ScreenshotCase {
  const char* scene;
  int frames;
};

void PrintTo(const ScreenshotCase& c, std::ostream* os) { *os << c.scene; }

class Screenshot : public ::testing::TestWithParam<ScreenshotCase> {};

TEST_P(Screenshot, ShowsSkyAboveAndGroundBelow) {
  const ScreenshotCase& c = GetParam();
  auto shot = testing_support::takeScreenshot(VELORA_BINARY, c.scene, c.frames, 270, 480);
  if (!shot.skipReason.empty()) GTEST_SKIP() << shot.skipReason;
  ASSERT_EQ(shot.status, 0) << shot.log;
  ASSERT_TRUE(shot.taken) << "no PNG: " << shot.log;
  int w = shot.width, h = shot.height;
  EXPECT_EQ(w, 270);
  EXPECT_EQ(h, 480);
  const unsigned char* px = shot.rgba.data();

  Band sky = band(px, w, 0, h / 10);
  Band ground = band(px, w, h * 9 / 10, h);
  Band all = band(px, w, 0, h);

  EXPECT_GT(all.spread, 0.05) << "a blank picture";
  // Sky: bright and blue.
  EXPECT_GT(sky.b, sky.r + 0.1) << "sky " << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_GT(sky.b, 0.6);
  // Ground: grass, tarmac and marks, darker than the sky and far less blue.
  double skyLight = (sky.r + sky.g + sky.b) / 3, groundLight = (ground.r + ground.g + ground.b) / 3;
  EXPECT_LT(ground.b, sky.b - 0.2) << "ground " << ground.r << " " << ground.g << " " << ground.b;
  EXPECT_LT(groundLight, skyLight - 0.1);
  EXPECT_LT(ground.b - ground.r, sky.b - sky.r - 0.1) << "the ground is no sky colour";
}

INSTANTIATE_TEST_SUITE_P(Scenes, Screenshot,
                         ::testing::Values(ScreenshotCase{"render-demo", 60}, // grass, tarmac and marks below
                                           ScreenshotCase{"road-test", 120},  // the endless road below
                                           ScreenshotCase{"test-track", 60},  // the car on the tarmac
                                           ScreenshotCase{"car-drift", 520},  // mid-drift: smoke and skid marks
                                           ScreenshotCase{"car-lineup", 30}), // every family's model
                         [](const ::testing::TestParamInfo<ScreenshotCase>& p) {
                           std::string name = p.param.scene;
                           std::erase(name, '-');
                           return name + std::to_string(p.param.frames);
                         });

} // namespace
