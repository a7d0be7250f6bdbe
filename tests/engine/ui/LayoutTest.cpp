// Rect layout: anchors, pivots, offsets and the screen scaler, as pixels on screen.
#include "UiFixture.h"

#include <gtest/gtest.h>

namespace ui_test {
namespace {

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  bool nested; // under a 200 x 200 panel whose bottom-left sits at (100, 100)
  Vec2 bottomLeft, topRight; // pixels
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesCornersOnScreen) {
  const LayoutCase& c = GetParam();
  UiFixture f;
  GameObject& root = f.canvas();
  Transform* parent = &root.transform();
  if (c.nested) parent = &f.panel(root.transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}).transform();
  GameObject& e = f.panel(*parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
  f.frame();
  auto corners = rectOf(e).worldCorners();
  EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3f);
  EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3f);
  EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-3f);
  EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        // Centred anchors and pivot: around the screen's centre.
        LayoutCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, false, {350, 275}, {450, 325}},
        // Bottom-left anchor and pivot: the position is the corner.
        LayoutCase{"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, false, {10, 20}, {110, 70}},
        // Top-right anchor and pivot, negative position: inset from that corner.
        LayoutCase{"topRight", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, false, {690, 530}, {790, 580}},
        // Stretched across the width: the size delta shrinks it evenly.
        LayoutCase{"stretchX", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, 0}, {-100, 40}, false, {50, 280}, {750, 320}},
        // An off-centre pivot moves the rectangle around its anchor.
        LayoutCase{"pivot", {.5f, .5f}, {.5f, .5f}, {.25f, .75f}, {0, 0}, {100, 40}, false, {375, 270}, {475, 310}},
        // Anchors in a nested parent: from its centre to its top-right corner.
        LayoutCase{"nested", {.5f, .5f}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, true, {200, 200}, {300, 300}},
        // Stretched in the nested parent with a shifted position.
        LayoutCase{"nestedShift", {0, 0}, {1, 1}, {.5f, .5f}, {5, -5}, {-20, -20}, true, {115, 105}, {295, 285}}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

TEST(LayoutOffsets, ReadAndMoveCornersOfAStretchedElement) {
  UiFixture f;
  GameObject& root = f.canvas();
  GameObject& e = f.panel(root.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  RectTransform& r = rectOf(e);
  r.setOffsetMin({10, 20});
  r.setOffsetMax({-30, -40});
  EXPECT_EQ(r.offsetMin(), Vec2(10, 20));
  EXPECT_EQ(r.offsetMax(), Vec2(-30, -40));
  // offset min = anchored position - size delta * pivot.
  EXPECT_EQ(r.anchoredPosition() - r.sizeDelta() * r.pivot(), r.offsetMin());
  f.frame();
  auto c = r.worldCorners();
  EXPECT_NEAR(c[0].x, 10, 1e-3f);
  EXPECT_NEAR(c[0].y, 20, 1e-3f);
  EXPECT_NEAR(c[2].x, 770, 1e-3f);
  EXPECT_NEAR(c[2].y, 560, 1e-3f);
}

struct ScalerCase {
  int width, height;
  float match;
  float scale;  // pixels per canvas unit
  Vec2 canvas;  // canvas units
};

class Scaler : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(Scaler, ScalesFromTheReferenceResolution) {
  const ScalerCase& c = GetParam();
  UiFixture f(c.width, c.height);
  GameObject& root = createCanvas(f.world, "Canvas", 0, Vec2(800, 600), c.match);
  // A 100-unit square in the top-right corner.
  GameObject& e = f.panel(root.transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  f.frame();
  EXPECT_NEAR(root.getComponent<Canvas>()->scaleFactor(), c.scale, 1e-4f);
  EXPECT_NEAR(rectOf(root).rect().width, c.canvas.x, 1e-2f);
  EXPECT_NEAR(rectOf(root).rect().height, c.canvas.y, 1e-2f);
  auto corners = rectOf(e).worldCorners();
  EXPECT_NEAR(corners[2].x, c.width, 1e-2f);
  EXPECT_NEAR(corners[2].y, c.height, 1e-2f);
  EXPECT_NEAR(corners[0].x, c.width - 100 * c.scale, 1e-2f);
  EXPECT_NEAR(corners[0].y, c.height - 100 * c.scale, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Windows, Scaler,
                         ::testing::Values(ScalerCase{800, 600, 0, 1.0f, {800, 600}},    // the reference itself
                                           ScalerCase{1600, 1200, 0, 2.0f, {800, 600}},  // twice as large
                                           ScalerCase{540, 960, 0, 0.675f, {800, 1422.22f}}, // portrait, on width
                                           ScalerCase{1600, 600, 1, 1.0f, {1600, 600}},  // matched on height
                                           ScalerCase{1600, 600, 0.5f, 1.41421f, {1131.37f, 424.26f}})); // blend in log space

TEST(LayoutUpdates, OnlyWhatChangedMoves) {
  UiFixture f;
  GameObject& root = f.canvas();
  GameObject& a = f.panel(root.transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
  GameObject& child = f.panel(a.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  GameObject& b = f.panel(root.transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  f.frame();
  auto versionB = b.transform().version();
  rectOf(a).setAnchoredPosition({20, 30});
  rectOf(a).setSizeDelta({80, 60});
  f.frame();
  EXPECT_EQ(b.transform().version(), versionB) << "an untouched sibling was laid out again";
  auto c = rectOf(child).worldCorners();
  EXPECT_NEAR(c[0].x, 20, 1e-3f);
  EXPECT_NEAR(c[2].x, 100, 1e-3f);
  EXPECT_NEAR(c[2].y, 90, 1e-3f);
}

TEST(LayoutUpdates, WorldCornersFollowTheObjectsTransform) {
  UiFixture f;
  GameObject& car = f.world.createObject("Car");
  GameObject& canvas = f.world.createObject("WorldCanvas", &car.transform());
  auto& r = canvas.addComponent<RectTransform>();
  r.setSizeDelta({2, 1});
  canvas.addComponent<Canvas>().renderMode = RenderMode::worldSpace;
  f.frame();
  car.transform().setPosition({10, 0, 5});
  auto c = r.worldCorners();
  EXPECT_NEAR(c[0].x, 9, 1e-4f);
  EXPECT_NEAR(c[0].y, -0.5f, 1e-4f);
  EXPECT_NEAR(c[2].x, 11, 1e-4f);
  EXPECT_NEAR(c[2].z, 5, 1e-4f);
}

} // namespace
} // namespace ui_test

namespace ui_test {
namespace {

// A scene-change panel: a full image on a canvas 800 units wide (matched on
// width) slides by 800 units, one screen width whatever the window, also while
// the game's time scale is 0.
class SlidingPanel : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SlidingPanel, EightHundredUnitsIsOneScreenWidth) {
  auto [w, h] = GetParam();
  UiFixture f(w, h);
  f.world.time().setTimeScale(0.0f);
  GameObject& canvas = f.canvas(999, Vec2(800, 600));
  GameObject& panel = f.panel(canvas.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  RectTransform& r = rectOf(panel);
  for (float x : {-800.0f, 0.0f, 800.0f}) {
    r.setAnchoredPosition({x, 0});
    f.frame();
    auto c = r.worldCorners();
    EXPECT_NEAR(c[0].x, x / 800.0f * static_cast<float>(w), 1e-2f) << x;
    EXPECT_NEAR(c[2].x - c[0].x, static_cast<float>(w), 1e-2f);
    EXPECT_NEAR(c[2].y - c[0].y, static_cast<float>(h), 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, SlidingPanel,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}, std::pair{2560, 1080}));

} // namespace
} // namespace ui_test
