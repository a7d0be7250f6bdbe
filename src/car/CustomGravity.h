#pragma once
// Replaces the engine's gravity for its rigid body with its own acceleration.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RigidBody;
}

namespace velora {

struct CustomGravitySettings {
  /// m/s², downwards.
  float GravityAcceleration = 9.8f;
};

class CustomGravity : public engine::WithSettings<engine::Component, CustomGravitySettings> {
public:
  void awake() override;
  void physicsStep() override;

private:
  engine::Handle<engine::RigidBody> _rigidbody;
};

} // namespace velora
