// Scroll views: inertia after a drag, clamping and springing back at the ends,
// and the normalised position (0 bottom / left, 1 top / right).
#include "UiFixture.h"

#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ui_test {
namespace {

/// A 300 x 300 vertical view over 1000 units of content hanging from its top.
struct ScrollFixture : UiFixture {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  ScrollFixture() {
    GameObject& root = canvas();
    GameObject& view = panel(root.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {300, 300});
    view.addComponent<RectMask>();
    scroll = &view.addComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject& c = createElement(world, "Content", view.transform());
    content = &rectOf(c);
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({.5f, 1});
    content->setSizeDelta({0, 1000});
    scroll->content = *content;
    frame();
  }
  /// Drags from the view's centre by dy pixels over the given frames, then lets go.
  void drag(float dy, int frames) {
    long n = nextFrame();
    input->touchDown(n, 0, {400, 300});
    for (int i = 1; i <= frames; ++i)
      input->touchMove(n + i, 0, {400, 300 + dy * static_cast<float>(i) / static_cast<float>(frames)});
    input->touchUp(n + frames + 1, 0);
    frame(frames + 2);
  }
};

TEST(ScrollRectTest, NormalisedPositionRunsFromBottomToTop) {
  ScrollFixture f;
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "content hanging from the top shows its top";
  f.scroll->setVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(f.content->anchoredPosition().y, 700.0f, 1e-3f) << "the bottom: 1000 - 300 units up";
  f.scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(f.content->anchoredPosition().y, 350.0f, 1e-3f);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST(ScrollRectTest, InertiaDeceleratesTheVelocityAfterADrag) {
  ScrollFixture f;
  f.scroll->movementType = MovementType::unrestricted;
  f.drag(120.0f, 6); // 20 pixels a frame: about 1200 units per second
  float v0 = f.scroll->velocity().y;
  float y0 = f.content->anchoredPosition().y;
  EXPECT_GT(v0, 600.0f);
  f.frame(60); // one second of unscaled time
  EXPECT_NEAR(f.scroll->velocity().y / v0, 0.135f, 0.01f);
  // It glided on: the integral of v0 * 0.135^t over a second.
  float glide = v0 * (0.135f - 1.0f) / std::log(0.135f);
  EXPECT_NEAR(f.content->anchoredPosition().y - y0, glide, glide * 0.05f);
}

TEST(ScrollRectTest, InertiaRunsWhileTheGameIsPaused) {
  ScrollFixture f;
  f.world.time().setTimeScale(0.0f);
  f.drag(120.0f, 6);
  float y = f.content->anchoredPosition().y;
  f.frame(10);
  EXPECT_GT(f.content->anchoredPosition().y, y);
}

TEST(ScrollRectTest, ClampedContentStopsAtItsEnds) {
  ScrollFixture f;
  f.scroll->movementType = MovementType::clamped;
  f.drag(-200.0f, 5); // pulling the top down, past its end
  EXPECT_NEAR(f.content->anchoredPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
  f.scroll->setVelocity({0, 5000});
  f.frame(120);
  EXPECT_NEAR(f.content->anchoredPosition().y, 700.0f, 1e-3f) << "a fling stops at the bottom";
  EXPECT_EQ(f.scroll->velocity(), Vec2(0.0f));
}

TEST(ScrollRectTest, ElasticContentSpringsBackAfterOverscrolling) {
  ScrollFixture f;
  f.drag(-200.0f, 5);
  // Pulled past the top: it follows, but less than the finger.
  f.frame(1);
  f.frame(30); // half a second
  EXPECT_NEAR(f.content->anchoredPosition().y, 0.0f, 0.5f);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST(ScrollRectTest, OverscrollResistsTheFinger) {
  ScrollFixture f;
  long n = f.nextFrame();
  f.input->touchDown(n, 0, {400, 300});
  f.input->touchMove(n + 1, 0, {400, 290});
  f.input->touchMove(n + 2, 0, {400, 100});
  f.frame(3);
  float y = f.content->anchoredPosition().y;
  EXPECT_LT(y, 0.0f);
  EXPECT_GT(y, -190.0f) << "pulled 190 past the top, it moves less";
}

} // namespace
} // namespace ui_test
