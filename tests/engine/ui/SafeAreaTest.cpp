// Screens built with the kit fit the window either way round and keep their
// content clear of the edges the platform says are covered.
#include "UiFixture.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Build.h"

#include <gtest/gtest.h>

namespace ui_test {
namespace {

TEST(SafeAreaTest, AKitScreenKeepsTheWholeReferenceAreaOnScreen) {
  struct Case {
    int width, height;
    float pixelsPerUnit;
  } cases[] = {
      {540, 960, 1.0f},
      {1280, 720, 0.75f},  // landscape: the height limits
      {1080, 2340, 2.0f},  // a tall phone: the width limits
  };
  for (const Case& c : cases) {
    UiFixture f(c.width, c.height);
    Theme theme;
    Build screen = Build::screen(f.world, theme, "Screen");
    f.frame();
    EXPECT_FLOAT_EQ(screen.rect().rootCanvas()->scaleFactor(), c.pixelsPerUnit) << c.width << "x" << c.height;
  }
}

TEST(SafeAreaTest, ContentKeepsClearOfTheCoveredEdges) {
  UiFixture f(1080, 2160); // two pixels a unit
  Theme theme;
  Build screen = Build::screen(f.world, theme, "Hud", {.navigable = false});
  GameObject& pause = screen.iconButton("pause").size(60, 60).place(Place::topRight).object();
  Build full = screen.wholeScreen().box("Backdrop").fill();
  auto pixels = [](GameObject& e) {
    auto c = rectOf(e).worldCorners();
    return Vec4(c[0].x, c[0].y, c[2].x, c[2].y);
  };
  f.frame();
  EXPECT_EQ(pixels(pause), Vec4(960, 2040, 1080, 2160)) << "at the corner on a desktop";
  // A notch 88 pixels deep at the top, a rounded corner 40 pixels in on the right, a bar of 68 at the bottom.
  f.world.module<Screen>().setSafeArea({0, 88, 40, 68});
  f.frame();
  EXPECT_EQ(pixels(screen.object()), Vec4(0, 68, 1040, 2072));
  EXPECT_EQ(pixels(pause), Vec4(920, 1952, 1040, 2072));
  EXPECT_EQ(pixels(full.object()), Vec4(0, 0, 1080, 2160)) << "what should reach the edges still does";
  // Nonsense from the platform reads as nothing covered.
  f.world.module<Screen>().setSafeArea({-5, std::numeric_limits<float>::quiet_NaN(), 0, 0});
  f.frame();
  EXPECT_EQ(pixels(screen.object()), Vec4(0, 0, 1080, 2160));
}

} // namespace
} // namespace ui_test
