/*
 * Applies tyre friction once per physics step as a velocity change: the controller supplies slip
 * angle and grip, CarForces works out the change, and the body gets the sum.
 */
#include "car/CarFriction.h"

#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "car/CarForces.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace velora {

void CarFriction::awake() { _rigidBody = getComponent<engine::RigidBody>(); }

void CarFriction::physicsStep() {
  engine::RigidBody* body = _rigidBody.get();
  CarController* controller = _carController.get();
  // In the air the velocity is left alone, as it is while the tuning record is still unset.
  if (!body || !controller || !_configuration || !controller->IsGrounded()) return;
  const engine::Transform& t = transform();
  const engine::Vec3 velocity = body->velocity();
  const engine::Vec3 change =
      CarForces::FrictionVelocityChange(*_configuration, controller->GetVelocityAngleSigned(),
                                        controller->GetGripMultiplier(), velocity, t.right(), t.up(),
                                        time().fixedDeltaTime());
  // Adding to the velocity read in this step keeps what other components have already changed.
  body->setVelocity(velocity + change);
}

} // namespace velora
