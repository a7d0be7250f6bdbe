#pragma once
// On the car: signals a crash when the car touches a collidable layer (a trigger,
// or a collision hard enough per unit of mass) or lies upside down.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class RigidBody;
}

namespace velora {

class GameStateController;

/// Why a run ended.
enum class RunEndCause { none, wall, roll, air };

struct CarCollisionCheckSettings {
  /// Layers whose contact ends the run.
  engine::LayerMask _collidableLayer;
  /// (N s)/kg: the least collision impulse per unit of the car's mass that ends the run.
  float _minImpulse = 0.0f;
};

class CarCollisionCheck : public engine::WithSettings<engine::Component, CarCollisionCheckSettings> {
public:
  engine::Event<> OnGameOver;

  /// What the latest game-over signal was for.
  RunEndCause lastCause = RunEndCause::none;

  /// Raises OnGameOver and ends the run when there is one.
  void GameOver(RunEndCause cause = RunEndCause::wall);

  void start() override;
  void physicsStep() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;

private:
  engine::Handle<engine::RigidBody> _rigidBody;
  engine::Handle<GameStateController> _stateController;
};

} // namespace velora
