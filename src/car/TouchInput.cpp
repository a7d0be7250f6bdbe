#include "car/TouchInput.h"

#include "engine/core/InputState.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velora {

namespace {
/// On the grid of kFingerSteps steps.
float OnGrid(float fraction) {
  const float steps = static_cast<float>(kFingerSteps);
  return std::nearbyint(std::clamp(fraction, 0.0f, 1.0f) * steps) / steps;
}
/// Where a fed finger rests on the screen's height, which steers nothing.
constexpr float kFedFingerHeight = 0.25f;
} // namespace

void TouchInput::update() {
  if (!_fed) {
    Sample();
    return;
  }
  const engine::InputState& input = world().input();
  const engine::Vec2 fraction(static_cast<float>(_fedFinger.x) / static_cast<float>(kFingerSteps), kFedFingerHeight);
  if (_fedFinger.down) {
    inputMode = InputMode::Touch;
    pointerId = kFedPointerId;
  }
  Take(_fedFinger.down,
       fraction * engine::Vec2(static_cast<float>(input.screenWidth), static_cast<float>(input.screenHeight)), fraction);
}

void TouchInput::Feed(FingerSample finger) {
  _fed = true;
  _fedFinger = finger;
}

void TouchInput::Sample() { Sample(world().input()); }

void TouchInput::Sample(const engine::InputState& input) {
  engine::Vec2 pixel{0.0f};
  bool down = false;
  std::optional<engine::Vec2> fraction;
  if (!input.touches.empty()) {
    down = true;
    inputMode = InputMode::Touch;
    pixel = input.touches.front().position;
    fraction = input.touches.front().screenFraction;
    pointerId = input.touches.front().id;
  } else if (input.mousePresent && input.getMouseButton(engine::MouseButton::left)) {
    down = true;
    inputMode = InputMode::Mouse;
    pixel = input.mousePosition;
    pointerId = -1;
  }
  // A zero-sized screen reads as the centre rather than dividing by zero. A touch
  // that knows its place as a fraction of the screen is taken at its word, so the
  // same finger steers alike on every screen.
  const float w = static_cast<float>(std::max(1, input.screenWidth));
  const float h = static_cast<float>(std::max(1, input.screenHeight));
  Take(down, pixel, fraction ? *fraction : engine::Vec2(pixel.x / w, pixel.y / h));
}

void TouchInput::Take(bool down, engine::Vec2 pixel, engine::Vec2 fraction) {
  const engine::Vec2 oldScreenPosition = screenPosition;
  touchedLastFrame = touched;
  touched = down;
  if (touched) {
    pixelPosition = pixel;
    screenPosition = engine::Vec2(OnGrid(fraction.x), OnGrid(fraction.y));
    centeredScreenPosition = 2.0f * screenPosition - engine::Vec2(1.0f);
  } else {
    pixelPosition = screenPosition = centeredScreenPosition = engine::Vec2(0.0f);
  }
  screenPositionChange = screenPosition - oldScreenPosition;

  if (touched) {
    justReleased = false;
    if (!touchedLastFrame) TouchOriginCentered = centeredScreenPosition;
  } else {
    justReleased = touchedLastFrame;
  }
}

} // namespace velora
