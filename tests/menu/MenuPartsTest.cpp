// The menu's animated parts and helpers: the selection frame, the colour buttons,
// the stage list's settling, the fading parts' threshold, the friction graph and
// the guards on the divisions that a single car, a still frame or a single
// sample would turn into NaN.
#include "car/CarConfiguration.h"
#include "car/TouchInput.h"
#include "menu/CarFrictionDisplay.h"
#include "menu/CarRotatePanel.h"
#include "menu/CarView.h"
#include "menu/ColorSelector.h"
#include "menu/HorizontalScrollRectSnap.h"
#include "menu/MenuUIFadingCanvasGroup.h"
#include "menu/StagesScrollSnap.h"
#include "menu/UIGraph.h"
#include "menu/View.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace velora::VeloraMenuUI;

TEST(MenuParts, TheSelectionFrameFollowsTheStripAndJumpsHalfWay) {
  struct Case {
    float position;
    int cars;
    int selected;
    float offset; // interface units at 185 a car
  };
  const Case cases[] = {
      {0.5f, 6, 2, -92.5f}, // x = 2.5: halves go to the even car
      {0.7f, 6, 4, 92.5f},  // x = 3.5
      {0.0f, 6, 0, 0.0f},
      {1.2f, 6, 5, -185.0f}, // past the end: held to the last car
      {0.8f, 1, 0, 0.0f},    // one car: no division by zero, no NaN
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    float offset = 1.0f;
    EXPECT_EQ(CarView::SelectedIndex(c.position, c.cars, offset, 185.0f), c.selected);
    EXPECT_NEAR(offset, c.offset, 1e-3f);
  }
  EXPECT_EQ(CarView::PositionOf(3, 1), 0.0f);
  EXPECT_FLOAT_EQ(CarView::PositionOf(3, 6), 0.6f);
}

TEST(MenuParts, OneColourButtonPerVariant) {
  testing_support::TestWorld world;
  engine::GameObject& canvas = engine::ui::createCanvas(world, "Canvas");
  auto& selector = engine::ui::createElement(world, "Selector", canvas.transform()).addComponent<ColorSelector>();
  const std::vector<engine::Vec4> red{{1, 0, 0, 1}, {1, 1, 1, 1}}, blue{{0, 0, 1, 0.5f}};
  int pressed = -1;
  selector.AddListener([&](int i) { pressed = i; });
  selector.SetColors({red, blue, red, blue});
  selector.UpdateUI();
  EXPECT_EQ(selector.ActiveButtons(), 4);
  selector.SetColors({blue, red});
  selector.UpdateUI();
  EXPECT_EQ(selector.ActiveButtons(), 2);
  EXPECT_EQ(selector.buttons.size(), 4u); // kept for a car with more colours
  selector.buttons[1]->press();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(selector.GetSelectionIndex(), 1);

  engine::LogCapture log;
  selector.SetColors({{}});
  selector.UpdateUI();
  EXPECT_TRUE(log.contains("Cannot set button colors when none given", engine::LogLevel::warning));
}

TEST(MenuParts, TheStageListDriftsToTheNearerEnd) {
  struct Case {
    float t, position;
    int direction; // of the position: -1 the list rises (toward 1), +1 it falls
  };
  for (const Case c : {Case{0.7f, 0.5f, -1}, Case{0.3f, 0.5f, +1}, Case{0.0f, 0.5f, 0}, Case{1.0f, 0.5f, 0}, Case{0.7f, 0.0f, 0}}) {
    SCOPED_TRACE(c.t);
    const float after = StagesScrollSnap::Settle(c.position, c.t, 0.1f, 1.0f);
    EXPECT_EQ((after > c.position) - (after < c.position), c.direction);
  }
  // Slower as it nears the end: at 0.9 the step is a third of that at 0.7.
  EXPECT_NEAR(0.5f - StagesScrollSnap::Settle(0.5f, 0.9f, 0.1f, 1.0f),
              (0.5f - StagesScrollSnap::Settle(0.5f, 0.7f, 0.1f, 1.0f)) / 3.0f, 1e-6f);
}

TEST(MenuParts, AFadingGroupStopsTakingTouchesPastItsThreshold) {
  testing_support::TestWorld world;
  engine::GameObject& canvas = engine::ui::createCanvas(world, "Canvas");
  engine::GameObject& part = engine::ui::createElement(world, "Part", canvas.transform());
  auto& group = part.addComponent<engine::ui::CanvasGroup>();
  auto& fade = part.addComponent<MenuUIFadingCanvasGroup>();
  fade.awake(); // added after the group: it looks again
  for (const auto& [t, touches] : {std::pair{0.5f, true}, std::pair{0.95f, false}, std::pair{0.9f, false}}) {
    fade.UpdateComponent(t);
    EXPECT_EQ(group.blocksRaycasts, touches) << t;
    EXPECT_EQ(group.interactable, touches) << t;
    EXPECT_NEAR(group.alpha, 1.0f - t, 1e-5f) << t;
  }
  engine::LogCapture log;
  engine::ui::createElement(world, "Bare", canvas.transform()).addComponent<MenuUIFadingCanvasGroup>().UpdateComponent(0.5f);
  EXPECT_TRUE(log.contains("Could not find CanvasGroup on Bare", engine::LogLevel::warning));
}

TEST(MenuParts, TheTransitionNeedsTwoExtents) {
  EXPECT_FLOAT_EQ(View::TransitionT(0.4f, 0.7f, 0.55f), 0.5f);
  EXPECT_EQ(View::TransitionT(0.4f, 0.7f, 0.1f), 0.0f);
  EXPECT_EQ(View::TransitionT(0.4f, 0.7f, 0.9f), 1.0f);
  EXPECT_EQ(View::TransitionT(0.4f, 0.4f, 0.9f), 0.0f); // side by side: one extent, no NaN
}

TEST(MenuParts, AHorizontalSnapPullsSlowScrollingToTheNearestItem) {
  // 5 items, at 0.3: x = 1.2, pulled back toward 1 (content moving right lowers the position).
  EXPECT_GT(HorizontalScrollRectSnap::Pull(0.0f, 0.3f, 5, 0.1f, 1.0f, 1.0f, 1.0f), 0.0f);
  EXPECT_EQ(HorizontalScrollRectSnap::Pull(50.0f, 0.3f, 5, 0.1f, 1.0f, 1.0f, 1.0f), 50.0f); // fast: left alone
  EXPECT_EQ(HorizontalScrollRectSnap::Pull(0.5f, 0.3f, 1, 0.1f, 1.0f, 1.0f, 1.0f), 0.5f);   // one item
}

TEST(MenuParts, AFlickedCarSettlesIntoTheIdleSpin) {
  testing_support::TestWorld world;
  engine::GameObject& car = world.createObject("Car");
  engine::GameObject& panel = world.createObject("Panel");
  auto& touch = panel.addComponent<velora::TouchInput>();
  auto& spin = panel.addComponent<CarRotatePanel>();
  spin.car = car;
  spin.ti = touch;
  spin.lastRotationSpeed = 400.0f;
  for (int i = 0; i < 600; ++i) spin.Step(1.0f / 60.0f);
  EXPECT_NEAR(spin.lastRotationSpeed, spin.passiveRotateSpeed, 0.1f);
  // A drag in a frame of no time keeps the speed it had.
  spin._dragging = true;
  touch.touched = true;
  touch.pixelPosition = {100.0f, 10.0f};
  spin.lastRotationSpeed = 33.0f;
  spin.Step(0.0f);
  EXPECT_EQ(spin.lastRotationSpeed, 33.0f);
  EXPECT_TRUE(std::isfinite(car.transform().localEulerAngles().y));
}

TEST(FrictionGraph, SamplesEveryTenDegreesAndLeavesGapsAbove64) {
  velora::CarConfiguration c;
  c.ConstantFriction = 4.0f;
  c.FrictionWithLinearSlipAngle = 4.0f;
  c.FrictionWithSlipAngleSquared = 40.0f; // beyond 64 past about 1.15 rad
  std::vector<engine::Vec2> samples;
  CarFrictionDisplay::Sample(c, 10, 1.5707964f, samples);
  ASSERT_EQ(samples.size(), 10u);
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(samples[i].x, static_cast<float>(i) * 3.14159265f / 18.0f, 1e-5f);

  testing_support::TestWorld world;
  engine::GameObject& canvas = engine::ui::createCanvas(world, "Canvas");
  auto& graph = engine::ui::createElement(world, "Graph", canvas.transform(), engine::Vec2(200.0f, 100.0f)).addComponent<UIGraph>();
  graph._points = samples;
  graph.SetMinBound({0.0f, 0.0f});
  graph.SetMaxBound({1.5707964f, 64.0f});
  graph.Redraw();
  int drawable = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) drawable += samples[i - 1].y <= 64.0f && samples[i].y <= 64.0f;
  EXPECT_LT(drawable, 9);
  EXPECT_EQ(static_cast<int>(graph._lineSegments.size()), drawable);
  // Redrawing makes no new objects: the segments are kept for reuse.
  const std::size_t objects = graph.transform().children().size();
  graph.Redraw();
  EXPECT_EQ(graph.transform().children().size(), objects);

  // One sample: a point at slip 0, not 0 / 0.
  CarFrictionDisplay::Sample(c, 1, 1.5707964f, samples);
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0], engine::Vec2(0.0f, 4.0f));
  graph._points = samples;
  graph.Redraw();
  EXPECT_TRUE(graph._lineSegments.empty());
}

TEST(FrictionGraph, DrawsNothingWithoutTheCarControllerFlag) {
  testing_support::TestWorld world;
  engine::GameObject& canvas = engine::ui::createCanvas(world, "Canvas");
  auto& graph = engine::ui::createElement(world, "Graph", canvas.transform()).addComponent<UIGraph>();
  auto& display = world.createObject("Display").addComponent<CarFrictionDisplay>();
  display._graph = graph;
  display._useConfigurationFromCarController = false;
  display.update();
  EXPECT_TRUE(graph._lineSegments.empty());
  EXPECT_EQ(display._carConfiguration, nullptr);
}

} // namespace
