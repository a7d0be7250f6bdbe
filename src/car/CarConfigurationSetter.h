#pragma once
// Installs the selected car's record on the car at creation and keeps the record's
// handling multipliers in step with its own four fields.
#include "car/CarLink.h"

#include "engine/core/Component.h"

namespace velora {

class CarConfiguration;
class ICarController;

struct CarConfigurationSetterSettings {
  float AccelerationMultiplier = 1.0f;
  float TopSpeedMultiplier = 1.0f;
  float FrictionMultiplier = 1.0f;
  float SteeringSpeedMultiplier = 1.0f;
  /// At creation, install the player's selected car (the car of a stage). Off for
  /// cars that show a record of their own (showrooms, test tracks, line-ups).
  bool installSelectedCar = true;
};

class CarConfigurationSetter : public engine::WithSettings<engine::Component, CarConfigurationSetterSettings> {
public:
  /// Installs the player's selected car; a world without game systems keeps the authored record.
  void UpdateConfigurationFromInventory();
  void UpdateConfiguration(CarConfiguration& carConfiguration);
  /// Copies the four fields into the controller's current record.
  void SetMultipliers();
  void SetMultipliers(float acceleration, float topSpeed, float friction, float steeringSpeed);

  void awake() override;

  /// The car's controller on the same object, or null.
  ICarController* carController() const;

private:
  CarLink _car;
};

} // namespace velora
