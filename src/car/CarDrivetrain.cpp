/*
 * Drives the car by changing the body's velocity directly rather than by a force: each physics
 * step takes the suspension's latest wheel hits, gets the gain from CarForces and writes the
 * velocity back.
 */
#include "car/CarDrivetrain.h"

#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "car/CarForces.h"
#include "car/CarSuspension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

#include <cmath>

namespace velora {

using engine::Vec3;

void CarDrivetrain::awake() { _rigidBody = getComponent<engine::RigidBody>(); }

void CarDrivetrain::physicsStep() {
  engine::RigidBody* body = _rigidBody.get();
  CarSuspension* suspension = _suspension.get();
  if (!body || !suspension || !_configuration) return;
  const auto& hits = suspension->GetWheelHits();
  // The hits are empty until the suspension has stepped once; 2 and 3 are the rear wheels in
  // LocalAttachPoint's order.
  if (!hits || (!(*hits)[2] && !(*hits)[3])) return; // rear-wheel drive
  const Vec3 forward = transform().forward();
  const Vec3 velocity = body->velocity();
  // Only the part along the heading counts, and rolling backwards fades the drive as much as
  // driving forwards.
  const float forwardSpeed = std::fabs(engine::math::dot(velocity, forward));
  const float gain = CarForces::DriveSpeedChange(*_configuration, forwardSpeed, _acceleration, time().fixedDeltaTime());
  body->setVelocity(velocity + forward * gain);
}

} // namespace velora
