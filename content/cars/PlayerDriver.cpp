/*
 * Reads pointer and keys once a frame and hands the car's controller a steering, throttle and
 * handbrake value; with no pointer down the car steers straight.
 */
#include "content/cars/PlayerDriver.h"

#include "content/cars/CarPlacement.h"

#include "car/CarController.h"
#include "road/CarTracker.h"

#include "engine/core/World.h"

namespace content {

using namespace engine;

void PlayerDriver::update() {
  velora::CarController* controller = car.get();
  if (!controller) return;
  const InputState& in = world().input();

  // Keys and sticks arrive here as the virtual finger, a touch like any other.
  bool pointer = false;
  Vec2 at(0.0f);
  if (in.touchCount() > 0) {
    pointer = true;
    at = in.touches.front().position;
  } else if (in.mousePresent && in.getMouseButton(MouseButton::left)) {
    pointer = true;
    at = in.mousePosition;
  }
  float steering = 0.0f;
  if (pointer && in.screenWidth > 0) {
    const float half = static_cast<float>(in.screenWidth) * 0.5f;
    // On a screen 1000 px wide with pointerRange 0.889, full lock is reached 444.5 px from the
    // middle, so x = 722 gives 222 / 444.5, about 0.5.
    steering = math::clamp((at.x - half) / (half * pointerRange), -1.0f, 1.0f);
  }

  const float throttle = in.getKey(Key::down) ? 0.0f : 1.0f;
  controller->UpdateControls(steering, throttle, in.getKey(Key::space));
  if (in.getKeyDown(Key::r)) putBackOnRoad();
}

// orFarthest stays false, so R does nothing while the car is over no piece.
void PlayerDriver::putBackOnRoad() { putCarBackOnRoad(*car, tracker.get()); }

} // namespace content
