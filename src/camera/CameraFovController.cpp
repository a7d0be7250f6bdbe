/*
 * Eases the camera's field of view towards a target computed from the car's speed, or towards
 * minFov once the follower is released.
 */
#include "camera/CameraFovController.h"

#include "camera/CameraCarFollower.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace velora {

namespace math = engine::math;

float CameraFovController::TargetFov(float speed, bool released) const {
  // A NaN speed would otherwise stay in fieldOfView, which builds on its own last value.
  if (released || std::isnan(speed)) return minFov;
  // With the defaults, 40 m/s gives 80 degrees.
  return math::clamp(minFov + fovIncreaseMagnitude * speed, std::min(minFov, maxFov), maxFov);
}

void CameraFovController::start() {
  if (engine::GameObject* car = world().findWithTag("Car")) target = car->getComponent<engine::RigidBody>();
}

void CameraFovController::update() {
  if (!camera) return;
  const float speed = target ? math::magnitude(target->velocity()) : 0.0f;
  const bool released = cameraCarFollowerNew && cameraCarFollowerNew->IsReleased();
  // Clamped so a long frame lands on the target without overshooting.
  const float fraction = math::clamp01(time().deltaTime() * fovIncreaseSpeed);
  camera->fieldOfView += (TargetFov(speed, released) - camera->fieldOfView) * fraction;
}

} // namespace velora
