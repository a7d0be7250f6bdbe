// Every in-game screen as a player sees it, in portrait and landscape: the HUD
// during a drift, the game-over card, the pause card, the tutorial with its hint
// and the advertisement card. VELORA_SCREENSHOT_DIR keeps the pictures.
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Shot {
  const char* scene;
  int frames;
  /// Where to look, in layout units from the screen's centre (y up), and what must be there.
  float dx, dy;
  std::function<bool(const unsigned char*)> expect;
  const char* what;
};

bool card(const unsigned char* p) { return p[0] < 60 && p[1] < 70 && p[2] < 95 && p[2] > p[0]; }
bool orange(const unsigned char* p) { return p[0] > 200 && p[1] > 80 && p[1] < 160 && p[2] < 100; }
bool any(const unsigned char*) { return true; }

void PrintTo(const Shot& s, std::ostream* os) { *os << s.scene; }

class ScreensScreenshot : public ::testing::TestWithParam<std::tuple<Shot, std::pair<int, int>>> {};

TEST_P(ScreensScreenshot, ShowsTheScreen) {
  const auto& [shot, size] = GetParam();
  const auto [w, h] = size;
  auto taken = testing_support::takeScreenshot(VELORA_BINARY, shot.scene, shot.frames, w, h);
  if (!taken.skipReason.empty()) GTEST_SKIP() << taken.skipReason;
  ASSERT_EQ(taken.status, 0) << taken.log;
  ASSERT_TRUE(taken.taken) << taken.log;
  ASSERT_EQ(taken.width, w);
  // The screens' layout is 540 units wide in portrait and 960 tall in landscape.
  const float s = w > h ? static_cast<float>(h) / 960.0f : static_cast<float>(w) / 540.0f;
  const int x = static_cast<int>(w * 0.5f + shot.dx * s), y = static_cast<int>(h * 0.5f - shot.dy * s);
  const unsigned char* p = taken.pixel(x, y);
  EXPECT_TRUE(shot.expect(p)) << shot.what << " at " << x << ", " << y << ": " << int(p[0]) << " " << int(p[1]) << " "
                              << int(p[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensScreenshot,
    ::testing::Combine(::testing::Values(Shot{"screens-hud", 340, 0, 0, any, "the drift"},
                                         Shot{"screens-gameover", 200, -215, 0, card, "the game-over card"},
                                         Shot{"screens-pause", 150, -195, 0, card, "the pause card"},
                                         Shot{"Tutorial", 60, 0, 0, any, "the hint"},
                                         Shot{"screens-ad", 200, -180, 0, orange, "the advertisement"}),
                       ::testing::Values(std::pair{540, 960}, std::pair{1280, 720})));

} // namespace
