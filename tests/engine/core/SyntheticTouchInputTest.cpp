// A synthetic finger over another back end: it takes the place of every real
// pointer while down, leaves the inner back end's own picture of them intact, and
// lets them through again once lifted.
#include "engine/core/ScriptedInput.h"
#include "engine/core/SyntheticTouchInput.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(SyntheticTouchInput, ReplacesRealPointersOnlyWhileDown) {
  auto inner = std::make_unique<ScriptedInput>();
  inner->touchDown(1, 0, {100.0f, 100.0f});
  inner->mouseDown(1, {50.0f, 50.0f});
  inner->touchMove(3, 0, {120.0f, 100.0f});
  SyntheticTouchInput input(std::move(inner));
  InputState state;
  auto sample = [&](long frame) { input.sample(state, frame, 1.0f / 60.0f); };

  sample(1);
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touches[0].id, 0);

  input.setFinger(Vec2(300.0f, 200.0f));
  sample(2);
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touches[0].id, SyntheticTouchInput::kTouchId);
  EXPECT_EQ(state.touches[0].phase, TouchPhase::began);
  EXPECT_TRUE(state.touches[0].isVirtual); // steers, presses no widget
  EXPECT_FALSE(state.getMouseButton(MouseButton::left));

  input.setFinger(Vec2(310.0f, 200.0f));
  sample(3); // the real finger moves meanwhile, underneath
  EXPECT_EQ(state.touches[0].phase, TouchPhase::moved);
  EXPECT_EQ(state.touches[0].deltaPosition, Vec2(10.0f, 0.0f));

  input.setFinger(std::nullopt);
  sample(4);
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touches[0].id, 0);
  EXPECT_EQ(state.touches[0].position, Vec2(120.0f, 100.0f));
  EXPECT_TRUE(state.getMouseButton(MouseButton::left));
}

TEST(SyntheticTouchInput, WorksWithoutAnInnerBackEnd) {
  SyntheticTouchInput input;
  InputState state;
  input.setFinger(Vec2(1.0f, 2.0f));
  input.sample(state, 1, 1.0f / 60.0f);
  input.sample(state, 2, 1.0f / 60.0f);
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touches[0].phase, TouchPhase::stationary);
  input.setFinger(std::nullopt);
  input.sample(state, 3, 1.0f / 60.0f);
  EXPECT_EQ(state.touchCount(), 0);
}

TEST(SyntheticTouchInput, AFingerPlacedAsAFractionCarriesItAtAnyScreenSize) {
  SyntheticTouchInput input;
  InputState state;
  state.screenWidth = 1280;
  state.screenHeight = 720;
  input.setFingerAt(Vec2(0.3f, 0.25f));
  input.sample(state, 1, 1.0f / 60.0f);
  ASSERT_EQ(state.touchCount(), 1);
  ASSERT_TRUE(state.touches[0].screenFraction.has_value());
  EXPECT_EQ(*state.touches[0].screenFraction, Vec2(0.3f, 0.25f));
  EXPECT_EQ(state.touches[0].position, Vec2(0.3f * 1280.0f, 180.0f)); // the pixel for widgets and the HUD
  state.screenWidth = 540; // the window resized under a resting finger
  input.sample(state, 2, 1.0f / 60.0f);
  EXPECT_EQ(*state.touches[0].screenFraction, Vec2(0.3f, 0.25f));
  EXPECT_EQ(state.touches[0].position.x, 0.3f * 540.0f);
  input.setFinger(Vec2(10.0f, 10.0f)); // a pixel finger knows no fraction
  input.sample(state, 3, 1.0f / 60.0f);
  EXPECT_FALSE(state.touches[0].screenFraction.has_value());
}

} // namespace
