#pragma once
// Rear-wheel drive: while a rear ray finds ground, the velocity gains speed along
// the heading, fading with the square of the forward speed. Switched off (disabled)
// while the car is halted after a crash.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RigidBody;
}

namespace velora {

class CarConfiguration;
class CarController;
class CarSuspension;

class CarDrivetrainSettings {
public:
  engine::Handle<CarController> _carController;
  engine::Handle<CarSuspension> _suspension;

private:
  friend class CarDrivetrain;
  /// The tuning record, shared (content); set by SetCarConfiguration.
  CarConfiguration* _configuration = nullptr;
};

class CarDrivetrain : public engine::WithSettings<engine::Component, CarDrivetrainSettings> {
public:
  void SetCarConfiguration(CarConfiguration& configuration) { _configuration = &configuration; }
  /// Throttle; negative values drive like 0, values above 1 like 1.
  void SetAcceleration(float acceleration) { _acceleration = acceleration; }
  /// The stored throttle while enabled, 0 while disabled.
  float GetAcceleration() const { return enabled() ? _acceleration : 0.0f; }

  void awake() override;
  void physicsStep() override;

private:
  engine::Handle<engine::RigidBody> _rigidBody;
  float _acceleration = 0.0f;
};

} // namespace velora
