/*
 * Stores the new state between its two events, so pre-change subscribers still read the old one
 * and change subscribers the new one.
 */
#include "game/GameStateController.h"

#include "car/CarInputController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace velora {

void GameStateController::start() {
  if (engine::GameObject* o = world().findWithTag("InputController")) _input = o->getComponent<CarInputController>();
  // Catches up on a state set before the input was found, when TellInput had no one to tell.
  TellInput();
}

void GameStateController::SetState(GameState value) {
  preOnGameStateChanged.invoke(state, value);
  if (value == state) return;
  const GameState previous = state;
  state = value;
  TellInput();
  onGameStateChanged.invoke(previous, value);
}

void GameStateController::TellInput() {
  if (CarInputController* input = _input.get()) input->SetRunOver(state == GameState::postGame);
}

} // namespace velora
