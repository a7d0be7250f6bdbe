#pragma once
// On the car: halts it after a crash with a rising drag, then freezes it; puts it
// back on the farthest piece reached and releases it for a continue; sets the
// handling multipliers the run controller computes.
#include "car/CarLink.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class RigidBody;
}

namespace velora {

class CarConfigurationSetter;
class CarDrivetrain;
class CarTracker;
class CarWheelFX;
class ICarController;

struct CarGameStateManagerSettings {
  int dragIncreaseSteps = 10;
  int maxDrag = 1000;
  /// s.
  int timeToGetToMaxDrag = 4;
};

class CarGameStateManager : public engine::WithSettings<engine::Component, CarGameStateManagerSettings> {
public:
  /// The body's linear drag at creation.
  float defaultDrag = 0.0f;

  void RestoreCarMovement();
  void RestoreCarMovementAndEffects();
  void BringCarToHaltWhileGameOver();
  /// Ends a running halt (a continue came before it finished).
  void StopHalting();
  void StopMovementAndEffects();
  void ClearEffects();
  /// Onto the safe start of the farthest piece reached; nothing before the car has been over one.
  void ReturnCarToSafePosition();
  void SetHandlingMultipliers(float accelerationMultiplier, float topSpeedMultiplier, float frictionMultiplier);
  bool IsGrounded() const;
  /// |velocity| / the car's top speed: about 0 at rest, 1 at top speed; 0 when the
  /// top speed is 0.
  float GetSpeedDecimal() const;
  bool IsHalting() const { return _haltRoutine != 0; }

  ICarController* CarController() const;
  engine::RigidBody* Body() const;

  void awake() override;

private:
  engine::Routine HaltRoutine();
  void SetEffectsEmitting(bool on);
  void RestoreEffectLifetimes();
  void KeepEffectsAlive();

  engine::Handle<engine::RigidBody> _rigidBody;
  CarLink _carController;
  engine::Handle<CarDrivetrain> _drivetrain;
  engine::Handle<CarConfigurationSetter> _setter;
  engine::Handle<CarTracker> _tracker;
  engine::Handle<CarWheelFX> _wheelFX;
  engine::RoutineId _haltRoutine = 0;
};

} // namespace velora
