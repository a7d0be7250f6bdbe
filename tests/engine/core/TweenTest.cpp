// Ease curves and tweens, and an element's slides, pops and fades on the
// unscaled clock (they run while the game is paused).
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Motion.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Checks the curves by value first, then the tween that steps along them, then the Motion
// component that moves a panel in a canvas. Time is always handed in, as a step or as frames of
// 1/60 s, so the results do not depend on the real clock.
TEST(TweenTest, EveryCurveRunsFromZeroToOne) {
  for (Ease e : {Ease::linear, Ease::inQuad, Ease::outQuad, Ease::inOutQuad, Ease::inCubic, Ease::outCubic,
                 Ease::inOutCubic, Ease::inOutSine, Ease::outBack, Ease::outBounce}) {
    EXPECT_NEAR(ease(e, 0.0f), 0.0f, 1e-5f) << static_cast<int>(e);
    EXPECT_NEAR(ease(e, 1.0f), 1.0f, 1e-5f) << static_cast<int>(e);
    EXPECT_EQ(ease(e, -3.0f), ease(e, 0.0f)) << "held outside [0, 1]";
    EXPECT_EQ(ease(e, 7.0f), ease(e, 1.0f));
  }
  EXPECT_NEAR(ease(Ease::inOutCubic, 0.5f), 0.5f, 1e-5f);
  EXPECT_GT(ease(Ease::outBack, 0.7f), 1.0f) << "a pop overshoots";
  EXPECT_LT(ease(Ease::inQuad, 0.5f), 0.5f);
  EXPECT_GT(ease(Ease::outQuad, 0.5f), 0.5f);
}

TEST(TweenTest, ATweenStepsToItsEndAndStops) {
  Tween<Vec2> t;
  t.start(Vec2(0.0f), Vec2(10.0f, -4.0f), 0.5f, Ease::linear);
  // Half of the 0.5 s has passed, and a linear curve gives half the way: (5, -2).
  EXPECT_EQ(t.step(0.25f), Vec2(5.0f, -2.0f));
  EXPECT_FALSE(t.done());
  EXPECT_EQ(t.step(1.0f), Vec2(10.0f, -4.0f));
  EXPECT_TRUE(t.done());
  t.start(Vec2(1.0f), Vec2(2.0f), 0.0f); // no time: at the end at once
  // A step of no time over a duration of none must give the end and not the result of 0 / 0.
  EXPECT_EQ(t.step(0.0f), Vec2(2.0f));
  // A rate of 5 over 0.1 s covers half of the gap of 10; over 1 s the product is 5, and the move
  // is held to the whole gap.
  EXPECT_FLOAT_EQ(approach(0.0f, 10.0f, 0.1f, 5.0f), 5.0f);
  EXPECT_FLOAT_EQ(approach(0.0f, 10.0f, 1.0f, 5.0f), 10.0f) << "never past the target";
}

TEST(TweenTest, SlidesPopsAndFadesRunWhileTheGameIsPaused) {
  testing_support::TestWorld world;
  GameObject& canvas = ui::createCanvas(world, "Canvas");
  GameObject& panel = ui::createElement(world, "Panel", canvas.transform());
  auto& motion = panel.addComponent<ui::Motion>();
  world.time().setTimeScale(0.0f);
  motion.slideFrom(Vec2(-300.0f, 0.0f), 0.25f);
  motion.pop(1.5f, 0.25f);
  motion.fadeTo(0.0f, 0.25f);
  // The start values apply at once, before any frame, so the panel is never drawn at its resting
  // place first.
  EXPECT_EQ(ui::rectOf(panel).anchoredPosition(), Vec2(-300.0f, 0.0f));
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.5f);
  // Eight frames are 0.133 s of the 0.25 s, a little over halfway. The ten below bring it to 0.3
  // s, past the end of all three.
  for (int i = 0; i < 8; ++i) world.frame(1.0f / 60.0f);
  EXPECT_TRUE(motion.moving());
  float half = panel.transform().localScale().x;
  // The bound lies below the final scale of 1, which leaves room for a curve that overshoots.
  EXPECT_GT(half, 0.9f);
  EXPECT_LT(half, 1.5f);
  for (int i = 0; i < 10; ++i) world.frame(1.0f / 60.0f);
  EXPECT_FALSE(motion.moving());
  EXPECT_EQ(ui::rectOf(panel).anchoredPosition(), Vec2(0.0f));
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(panel.getComponent<ui::CanvasGroup>()->alpha, 0.0f);
}

} // namespace
