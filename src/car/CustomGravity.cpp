/*
 * Gives one rigid body its own downward pull: awake turns the engine's gravity off, and each
 * physics step adds the replacement to the velocity.
 */
#include "car/CustomGravity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace velora {

void CustomGravity::awake() {
  _rigidbody = getComponent<engine::RigidBody>();
  if (engine::RigidBody* body = _rigidbody.get()) body->setUseGravity(false);
}

void CustomGravity::physicsStep() {
  engine::RigidBody* body = _rigidbody.get();
  if (!body) return;
  // At 9.8 and a 0.02 s step, y loses 0.196 m/s.
  body->setVelocity(body->velocity() - engine::Vec3(0.0f, GravityAcceleration * time().fixedDeltaTime(), 0.0f));
}

} // namespace velora
