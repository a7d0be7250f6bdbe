#include "car/KeepUpright.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace velora {

using engine::Vec3;

void KeepUpright::awake() { _rigidbody = getComponent<engine::RigidBody>(); }

void KeepUpright::physicsStep() {
  engine::RigidBody* body = _rigidbody.get();
  if (!body) return;
  const engine::Transform& t = transform();
  const Vec3 up = t.up();
  // The difference of the two unit vectors grows with tilt, from length 0 upright to about 1.41 at
  // 90 degrees.
  const Vec3 d = (engine::math::kUp - up) * (_force * 0.5f * time().fixedDeltaTime());
  // Equal and opposite pushes above and below: a torque without a net force.
  const Vec3 p = t.position();
  body->addForceAtPosition(d, p + up * 2.0f, engine::ForceMode::acceleration);
  body->addForceAtPosition(-d, p - up * 2.0f, engine::ForceMode::acceleration);
}

} // namespace velora
