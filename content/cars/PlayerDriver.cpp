#include "content/cars/PlayerDriver.h"

#include "car/CarController.h"
#include "road/CarTracker.h"
#include "road/VeloraRoadSection.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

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
    steering = math::clamp((at.x - half) / (half * pointerRange), -1.0f, 1.0f);
  }

  const float throttle = in.getKey(Key::down) ? 0.0f : 1.0f;
  controller->UpdateControls(steering, throttle, in.getKey(Key::space));
  if (in.getKeyDown(Key::r)) putBackOnRoad();
}

void PlayerDriver::putBackOnRoad() {
  velora::CarTracker* t = tracker.get();
  auto* section = t ? dynamic_cast<velora::VeloraRoadSection*>(t->CurrentSection()) : nullptr;
  if (!section || !section->safeStartPosition) return;
  const Transform& safe = section->safeStartPosition->transform();
  velora::CarController& c = *car;
  c.transform().setRotation(math::lookRotation(safe.forward()));
  c.SetPositionOver(safe.position());
  c.SetVelocity(Vec3(0.0f));
  if (auto* body = c.getComponent<RigidBody>()) body->setAngularVelocity(Vec3(0.0f));
}

} // namespace content
