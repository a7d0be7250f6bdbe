#pragma once
// Holds the run's state and announces every assignment: before it (current, next),
// and after a real change (previous, current).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/GameState.h"

namespace velora {

using GameStateChangeEvent = engine::Event<GameState, GameState>;

class GameStateController : public engine::Component {
public:
  GameState State() const { return state; }
  /// Raises the pre-change event every time; stores and raises the change event
  /// only when the value differs.
  void SetState(GameState value);

  GameStateChangeEvent preOnGameStateChanged;
  GameStateChangeEvent onGameStateChanged;

private:
  GameState state = GameState::inGame;
};

} // namespace velora
