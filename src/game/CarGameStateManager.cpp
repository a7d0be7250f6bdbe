/*
 * Moves the car between driving, slowing down after a crash and being frozen. A halt runs as a
 * routine that raises the body's drag step by step, then makes the body kinematic and disables the
 * drivetrain; restoring undoes this and puts back the drag read in awake. The routine's id is the
 * shared state: it is zero when no halt runs, and both halting and restoring stop an earlier
 * routine first. Components the car lacks are skipped.
 */
#include "game/CarGameStateManager.h"

#include "car/CarConfiguration.h"
#include "car/CarConfigurationSetter.h"
#include "car/CarDrivetrain.h"
#include "car/CarWheelFX.h"
#include "car/CarLink.h"
#include "car/ICarController.h"
#include "road/CarTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

#include <cmath>

namespace velora {

void CarGameStateManager::awake() {
  _rigidBody = getComponent<engine::RigidBody>();
  _carController = CarLink::OnObject(gameObject());
  _drivetrain = getComponent<CarDrivetrain>();
  _setter = getComponent<CarConfigurationSetter>();
  _tracker = getComponent<CarTracker>();
  _wheelFX = getComponent<CarWheelFX>();
  defaultDrag = _rigidBody ? _rigidBody->drag() : 0.0f;
}

engine::RigidBody* CarGameStateManager::Body() const { return _rigidBody.get(); }

ICarController* CarGameStateManager::CarController() const {
  return _carController.get();
}

void CarGameStateManager::SetEffectsEmitting(bool on) {
  if (auto* fx = _wheelFX.get()) fx->SetEmitable(on);
}

void CarGameStateManager::RestoreEffectLifetimes() {
  if (auto* fx = _wheelFX.get()) fx->RestoreEffectsMaxLifeTime();
}

void CarGameStateManager::ClearEffects() {
  if (auto* fx = _wheelFX.get()) fx->Clear();
}

void CarGameStateManager::StopHalting() {
  if (_haltRoutine != 0) stopRoutine(_haltRoutine);
  _haltRoutine = 0;
}

void CarGameStateManager::RestoreCarMovement() {
  // A halt left running would go on raising the drag and freeze the car again after this release.
  StopHalting();
  if (_rigidBody) {
    _rigidBody->setKinematic(false);
    _rigidBody->setDrag(defaultDrag);
  }
  SetEffectsEmitting(true);
  RestoreEffectLifetimes();
  if (_drivetrain) _drivetrain->setEnabled(true);
}

void CarGameStateManager::RestoreCarMovementAndEffects() {
  RestoreCarMovement();
  RestoreEffectLifetimes();
}

void CarGameStateManager::BringCarToHaltWhileGameOver() {
  StopHalting();
  // With no steps there is nothing to ramp and the routine would divide by zero, so the car
  // freezes at once.
  if (dragIncreaseSteps <= 0) {
    KeepEffectsAlive();
    StopMovementAndEffects();
    return;
  }
  _haltRoutine = startRoutine(HaltRoutine());
}

void CarGameStateManager::KeepEffectsAlive() {
  if (auto* fx = _wheelFX.get()) fx->KeepEffectsAliveForever();
}

engine::Routine CarGameStateManager::HaltRoutine() {
  KeepEffectsAlive();
  const int steps = dragIncreaseSteps;
  // A float division: 0.4 s a step with the defaults.
  const float wait = static_cast<float>(timeToGetToMaxDrag) / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    // The fourth power keeps the braking soft at first: with 10 steps and a maximum of 1000, i = 0
    // gives 0, i = 5 gives (5/9)^4 x 1000, about 95, and i = 9 gives 1000. A single step takes 1
    // directly, since steps - 1 would be a zero divisor.
    const float f = steps > 1 ? static_cast<float>(i) / static_cast<float>(steps - 1) : 1.0f;
    if (_rigidBody) _rigidBody->setDrag(std::pow(f, 4.0f) * static_cast<float>(maxDrag));
    co_await engine::WaitSeconds{wait};
  }
  // Cleared before the freeze, so that IsHalting turns false and a later StopHalting does not try
  // to stop a finished routine.
  _haltRoutine = 0;
  StopMovementAndEffects();
}

void CarGameStateManager::StopMovementAndEffects() {
  if (_rigidBody) _rigidBody->setKinematic(true);
  SetEffectsEmitting(false);
  if (_drivetrain) _drivetrain->setEnabled(false);
}

void CarGameStateManager::ReturnCarToSafePosition() {
  TrackableRoadSection* section = _tracker ? _tracker->MaxSection() : nullptr;
  ICarController* car = CarController();
  if (!section || !car) return;
  transform().setRotation(section->GetSafeStartRotation());
  car->SetPositionOver(section->GetSafeStartPosition());
}

void CarGameStateManager::SetHandlingMultipliers(float accelerationMultiplier, float topSpeedMultiplier,
                                                 float frictionMultiplier) {
  if (_setter) _setter->SetMultipliers(accelerationMultiplier, topSpeedMultiplier, frictionMultiplier, 1.0f);
}

bool CarGameStateManager::IsGrounded() const {
  const ICarController* car = CarController();
  return car && car->IsGrounded();
}

float CarGameStateManager::GetSpeedDecimal() const {
  const ICarController* car = CarController();
  const CarConfiguration* c = car ? car->GetCarConfiguration() : nullptr;
  if (!c) return 0.0f;
  const float top = c->MaxDrivetrainSpeed * c->TopSpeedMultiplier;
  // A stage may set the top speed to nothing; the car is then never "fast".
  if (!(top > 1e-6f)) return 0.0f;
  // Not capped: a car pushed beyond its top speed gives more than 1, so callers that need a share
  // must clamp it.
  return glm::length(car->GetVelocity()) / top;
}

} // namespace velora
