#include "car/TouchInput.h"

#include "engine/core/InputState.h"
#include "engine/core/World.h"

#include <algorithm>
#include <optional>

namespace velora {

void TouchInput::Sample() { Sample(world().input()); }

void TouchInput::Sample(const engine::InputState& input) {
  const engine::Vec2 oldScreenPosition = screenPosition;
  touchedLastFrame = touched;

  engine::Vec2 pixel{0.0f};
  std::optional<engine::Vec2> fraction;
  if (!input.touches.empty()) {
    touched = true;
    inputMode = InputMode::Touch;
    pixel = input.touches.front().position;
    fraction = input.touches.front().screenFraction;
    pointerId = input.touches.front().id;
  } else if (input.mousePresent && input.getMouseButton(engine::MouseButton::left)) {
    touched = true;
    inputMode = InputMode::Mouse;
    pixel = input.mousePosition;
    pointerId = -1;
  } else {
    touched = false;
    pixelPosition = screenPosition = centeredScreenPosition = engine::Vec2(0.0f);
  }

  if (touched) {
    // A zero-sized screen reads as the centre rather than dividing by zero. A touch
    // that knows its place as a fraction of the screen is taken at its word, so the
    // same finger steers alike on every screen.
    const float w = static_cast<float>(std::max(1, input.screenWidth));
    const float h = static_cast<float>(std::max(1, input.screenHeight));
    const engine::Vec2 at = fraction ? *fraction : engine::Vec2(pixel.x / w, pixel.y / h);
    pixelPosition = pixel;
    screenPosition = engine::Vec2(std::clamp(at.x, 0.0f, 1.0f), std::clamp(at.y, 0.0f, 1.0f));
    centeredScreenPosition = 2.0f * screenPosition - engine::Vec2(1.0f);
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
