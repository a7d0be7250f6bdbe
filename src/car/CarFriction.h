#pragma once
// Sideways tyre friction: while any wheel is on the ground, the velocity is pulled
// towards the heading, harder the larger the slip angle, scaled by surface grip.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RigidBody;
}

namespace velora {

class CarConfiguration;
class CarController;

class CarFriction : public engine::Component {
public:
  void SetCarConfiguration(CarConfiguration& configuration) { _configuration = &configuration; }

  void awake() override;
  void physicsStep() override;
  void remapReferences(const engine::ObjectRemap& remap) override;

  engine::Handle<CarController> _carController;

private:
  engine::Handle<engine::RigidBody> _rigidBody;
  CarConfiguration* _configuration = nullptr;
};

} // namespace velora
