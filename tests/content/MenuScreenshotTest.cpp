// The menu, the settings and the intro as a player sees them, in portrait and
// landscape: the showroom with a car not owned (its price in gold on the buy
// button, the selection frame on the strip) and the stage list with each
// stage's picture, both with the list down and raised; the settings' switches;
// the intro's car. VELORA_SCREENSHOT_DIR keeps the pictures.
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace {

using Pixel = std::function<bool(const unsigned char*)>;

/// A region in layout units from the screen's centre (y up), and how many of its
/// pixels must (or, with atMost, may) look so.
struct Look {
  float dx, dy, halfWidth, halfHeight;
  Pixel is;
  int atLeast = 1;
  int atMost = -1;
  const char* what = "";
};

struct Shot {
  const char* scene;
  int frames;
  std::vector<Look> portrait, landscape;
};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.scene; }

bool gold(const unsigned char* p) { return p[0] > 200 && p[1] > 170 && p[2] < 90; }
bool accent(const unsigned char* p) { return p[0] < 110 && p[1] > 160 && p[2] > 210; } // the theme's cyan
bool sky(const unsigned char* p) { return p[2] > 150 && p[2] > p[0] + 25; }
bool red(const unsigned char* p) { return p[0] > 170 && p[1] < 70 && p[2] < 70; }

const Look kBuyPrice{0, 106, 110, 22, gold, 20, -1, "the price in gold on the buy button"};
const Look kFrame{0, -7, 100, 75, accent, 40, -1, "the selection frame on the strip"};
// The forest is the first stage, under the daily challenge's card.
const Look kForestSky{-154, -260, 80, 14, sky, 200, -1, "the sky of the forest's picture"};

class MenuScreenshot : public ::testing::TestWithParam<std::tuple<Shot, std::pair<int, int>>> {};

TEST_P(MenuScreenshot, ShowsTheScreen) {
  const auto& [shot, size] = GetParam();
  const auto [w, h] = size;
  auto taken = testing_support::takeScreenshot(VELORA_BINARY, shot.scene, shot.frames, w, h);
  if (!taken.skipReason.empty()) GTEST_SKIP() << taken.skipReason;
  ASSERT_EQ(taken.status, 0) << taken.log;
  ASSERT_TRUE(taken.taken) << taken.log;
  ASSERT_EQ(taken.width, w);
  ASSERT_EQ(taken.height, h);
  // The screens' layout is 540 units wide in portrait and 960 tall in landscape.
  const bool wide = w > h;
  const float s = wide ? static_cast<float>(h) / 960.0f : static_cast<float>(w) / 540.0f;
  for (const Look& look : wide ? shot.landscape : shot.portrait) {
    int n = 0;
    const int x0 = static_cast<int>(w * 0.5f + (look.dx - look.halfWidth) * s);
    const int x1 = static_cast<int>(w * 0.5f + (look.dx + look.halfWidth) * s);
    const int y0 = static_cast<int>(h * 0.5f - (look.dy + look.halfHeight) * s);
    const int y1 = static_cast<int>(h * 0.5f - (look.dy - look.halfHeight) * s);
    for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(w - 1, x1); ++x) n += look.is(taken.pixel(x, y));
    const float area = s * s; // the counts are for a 540-wide screen
    const int atLeast = static_cast<int>(static_cast<float>(look.atLeast) * area);
    if (look.atMost >= 0) EXPECT_LE(n, static_cast<int>(static_cast<float>(look.atMost) * area)) << look.what;
    else EXPECT_GE(n, atLeast) << look.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuScreenshot,
    ::testing::Combine(
        ::testing::Values(
            // The list down: the large showroom over it.
            Shot{"screens-menu", 90, {kBuyPrice, kFrame, kForestSky},
                 {{-375, -297, 110, 22, gold, 20, -1, "the price in gold on the buy button"},
                  {-375, -405, 100, 75, accent, 40, -1, "the selection frame on the strip"},
                  {219, 221, 80, 14, sky, 200, -1, "the sky of the forest's picture"}}},
            // The list raised: the showroom small, its strip and buy button faded away.
            Shot{"screens-menu-list", 150, {{0, 106, 110, 22, gold, 0, 0, "no buy button under the list"},
                                            {0, -7, 100, 75, accent, 0, 10, "no strip under the list"}},
                 {{-375, -297, 110, 22, gold, 20, -1, "the showroom beside the list keeps its buy button"}}},
            Shot{"settings", 30, {{206, 35, 14, 10, accent, 60, -1, "the steering bar's switch, on"}},
                 {{-93, -99, 14, 10, accent, 60, -1, "the steering bar's switch, on"}}},
            Shot{"IntroCutscene", 60, {{0, -150, 100, 130, red, 200, -1, "the intro's car"}},
                 {{0, -75, 70, 45, red, 200, -1, "the intro's car"}}}),
        ::testing::Values(std::pair{540, 960}, std::pair{1280, 720})));

} // namespace
