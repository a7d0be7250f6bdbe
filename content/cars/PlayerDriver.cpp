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
  const float dt = time().deltaTime();

  float target = 0.0f;
  if (in.getKey(Key::left) || in.getKey(Key::a)) target -= 1.0f;
  if (in.getKey(Key::right) || in.getKey(Key::d)) target += 1.0f;
  steering_ = math::moveTowards(steering_, target, keyboardSteerRate * dt);

  // A finger or the held main button steers by where it is, left or right of the middle.
  bool pointer = false;
  Vec2 at(0.0f);
  if (in.touchCount() > 0) {
    pointer = true;
    at = in.touches.front().position;
  } else if (in.getMouseButton(MouseButton::left)) {
    pointer = true;
    at = in.mousePosition;
  }
  if (pointer && in.screenWidth > 0) {
    const float half = in.screenWidth * 0.5f;
    steering_ = math::clamp((at.x - half) / (half * pointerRange), -1.0f, 1.0f);
  }

  const float throttle = in.getKey(Key::down) ? 0.0f : 1.0f;
  controller->UpdateControls(steering_, throttle, in.getKey(Key::space));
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
  steering_ = 0.0f;
}

void PlayerDriver::remapReferences(const ObjectRemap& r) {
  r.remap(car);
  r.remap(tracker);
}

} // namespace content
