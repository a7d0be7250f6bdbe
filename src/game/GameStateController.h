#pragma once
// Holds the run's state and announces every assignment: before it (current, next),
// and after a real change (previous, current). It tells the steering input on the
// object tagged "InputController" whether the run is over, for the handbrake.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/GameState.h"

namespace velora {

class CarInputController;

using GameStateChangeEvent = engine::Event<GameState, GameState>;

class GameStateController : public engine::Component {
public:
  GameState State() const { return state; }
  /// Raises the pre-change event every time; stores and raises the change event
  /// only when the value differs.
  void SetState(GameState value);

  GameStateChangeEvent preOnGameStateChanged;
  GameStateChangeEvent onGameStateChanged;

  void start() override;

private:
  void TellInput();

  GameState state = GameState::inGame;
  engine::Handle<CarInputController> _input;
};

} // namespace velora
