#pragma once
// Turns its rigid body's up towards the world up with a pure torque each physics step.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RigidBody;
}

namespace velora {

class KeepUpright : public engine::Component {
public:
  /// Strength; the pair of pushes is this times the tilt, per unit of mass.
  float _force = 10000.0f;

  void awake() override;
  void physicsStep() override;
  void remapReferences(const engine::ObjectRemap& remap) override;

private:
  engine::Handle<engine::RigidBody> _rigidbody;
};

} // namespace velora
