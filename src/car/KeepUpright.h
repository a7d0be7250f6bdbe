#pragma once
// Turns its rigid body's up towards the world up with a pure torque each physics step.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RigidBody;
}

namespace velora {

struct KeepUprightSettings {
  /// Strength; the pair of pushes is this times the tilt, per unit of mass.
  float _force = 10000.0f;
};

class KeepUpright : public engine::WithSettings<engine::Component, KeepUprightSettings> {
public:
  void awake() override;
  void physicsStep() override;

private:
  engine::Handle<engine::RigidBody> _rigidbody;
};

} // namespace velora
