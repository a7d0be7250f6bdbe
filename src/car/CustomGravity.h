#pragma once
// Replaces the engine's gravity for its rigid body with its own acceleration.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RigidBody;
}

namespace velora {

class CustomGravity : public engine::Component {
public:
  /// m/s², downwards.
  float GravityAcceleration = 9.8f;

  void awake() override;
  void physicsStep() override;
  void remapReferences(const engine::ObjectRemap& remap) override;

private:
  engine::Handle<engine::RigidBody> _rigidbody;
};

} // namespace velora
