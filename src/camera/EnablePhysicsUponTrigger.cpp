/*
 * Holds the body kinematic from creation and lets it go on the first matching trigger entry;
 * nothing here holds it again, and without a body it does nothing.
 */
#include "camera/EnablePhysicsUponTrigger.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace velora {

bool EnablePhysicsUponTrigger::Released() const { return _body && !_body->isKinematic(); }

void EnablePhysicsUponTrigger::awake() {
  _body = getComponent<engine::RigidBody>();
  if (_body) _body->setKinematic(true);
}

void EnablePhysicsUponTrigger::onTriggerEnter(engine::Collider& other) {
  if (_body && other.gameObject().compareTag(acceptTag)) _body->setKinematic(false);
}

} // namespace velora
