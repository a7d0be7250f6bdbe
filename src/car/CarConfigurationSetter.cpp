/*
 * Chooses the car's record, hands it to the controller, and writes four handling factors into
 * whichever record the controller holds. In awake the car link comes first because the other steps
 * go through it, and the install precedes the factors so that they land on the new record.
 */
#include "car/CarConfigurationSetter.h"

#include "car/CarConfiguration.h"
#include "car/ICarController.h"
#include "inventory/PlayerInventory.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace velora {

void CarConfigurationSetter::awake() {
  _car = CarLink::OnObject(gameObject());
  if (installSelectedCar) UpdateConfigurationFromInventory();
  SetMultipliers();
}

ICarController* CarConfigurationSetter::carController() const { return _car.get(); }

void CarConfigurationSetter::UpdateConfigurationFromInventory() {
  // The player's selection comes from the player inventory; a world without game
  // systems (a test track, a benchmark) installs the record authored on the controller.
  ICarController* controller = carController();
  CarConfiguration* selected = nullptr;
  if (world().findModule<GameSystems>())
    if (PlayerInventory* inventory = PlayerInventory::Instance(world())) selected = inventory->SelectedCarConfiguration();
  if (!selected && controller) selected = controller->GetCarConfiguration();
  if (selected) UpdateConfiguration(*selected);
}

// Does not write the factors: after changing the record later, call SetMultipliers so that they
// reach the new one.
void CarConfigurationSetter::UpdateConfiguration(CarConfiguration& carConfiguration) {
  if (ICarController* controller = carController()) controller->SetCarConfiguration(carConfiguration);
}

void CarConfigurationSetter::SetMultipliers() {
  ICarController* controller = carController();
  CarConfiguration* c = controller ? controller->GetCarConfiguration() : nullptr;
  if (!c) return;
  c->AccelerationMultiplier = AccelerationMultiplier;
  c->FrictionMultiplier = FrictionMultiplier;
  c->SteeringSpeedMultiplier = SteeringSpeedMultiplier;
  c->TopSpeedMultiplier = TopSpeedMultiplier;
}

// Stores the values first, so they are kept even when no record is installed and a later call
// without arguments writes them again.
void CarConfigurationSetter::SetMultipliers(float acceleration, float topSpeed, float friction, float steeringSpeed) {
  AccelerationMultiplier = acceleration;
  TopSpeedMultiplier = topSpeed;
  FrictionMultiplier = friction;
  SteeringSpeedMultiplier = steeringSpeed;
  SetMultipliers();
}

} // namespace velora
