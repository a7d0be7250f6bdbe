/*
 * Ends the run when the car enters a trigger on a collidable layer, hits something there hard
 * enough, or tips over. All three paths meet in GameOver, which records the cause, tells the
 * listeners and moves the game to its post-game state.
 */
#include "game/CarCollisionCheck.h"

#include "game/GameStateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace velora {

void CarCollisionCheck::start() {
  _rigidBody = getComponent<engine::RigidBody>();
  if (engine::GameObject* game = world().findWithTag("GameController"))
    _stateController = game->getComponent<GameStateController>();
}

void CarCollisionCheck::GameOver(RunEndCause cause) {
  // Set before the event fires, so listeners can already read the cause.
  lastCause = cause;
  OnGameOver.invoke();
  if (GameStateController* state = _stateController.get()) state->SetState(GameState::postGame);
}

void CarCollisionCheck::onTriggerEnter(engine::Collider& other) {
  if (_collidableLayer.contains(other.gameObject().layer())) GameOver();
}

void CarCollisionCheck::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider || !_collidableLayer.contains(collision.gameObject().layer())) return;
  const float mass = _rigidBody ? _rigidBody->mass() : 1.0f;
  // Impulse over mass is a change of speed: 3000 on a mass of 1500 gives 2, compared with
  // _minImpulse.
  const float perMass = mass > 0.0f ? collision.impulse / mass : collision.impulse;
  if (perMass >= _minImpulse) GameOver();
}

void CarCollisionCheck::physicsStep() {
  // Negative once the car's up axis tilts more than 90 degrees from vertical.
  if (glm::dot(transform().up(), engine::Vec3(0.0f, 1.0f, 0.0f)) < 0.0f) GameOver(RunEndCause::roll);
}

} // namespace velora
