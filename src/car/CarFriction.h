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

class CarFrictionSettings {
public:
  engine::Handle<CarController> _carController;

private:
  friend class CarFriction;
  /// The tuning record, shared (content); set by SetCarConfiguration.
  CarConfiguration* _configuration = nullptr;
};

class CarFriction : public engine::WithSettings<engine::Component, CarFrictionSettings> {
public:
  void SetCarConfiguration(CarConfiguration& configuration) { _configuration = &configuration; }

  void awake() override;
  void physicsStep() override;

private:
  engine::Handle<engine::RigidBody> _rigidBody;
};

} // namespace velora
