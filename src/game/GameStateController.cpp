/*
 * Stores the run's state between two events, so pre-change listeners still read the old value
 * through State().
 */
#include "game/GameStateController.h"

namespace velora {

void GameStateController::SetState(GameState value) {
  preOnGameStateChanged.invoke(state, value);
  if (value == state) return;
  const GameState previous = state;
  state = value;
  onGameStateChanged.invoke(previous, value);
}

} // namespace velora
