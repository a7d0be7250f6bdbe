/*
 * Restarts a crashed run on a fresh press of R or Enter, once enough unscaled time has passed in
 * the post-game state.
 */
#include "content/scenes/RunRestartKey.h"

#include "game/GameController.h"
#include "game/GameStateController.h"

#include "engine/core/InputState.h"
#include "engine/core/World.h"

namespace content {

void RunRestartKey::update() {
  velora::GameController* g = game.get();
  velora::GameStateController* state = g ? g->StateController() : nullptr;
  if (!state || state->State() != velora::GameState::postGame) {
    // Any other state clears the count, so the next crash waits the full delay.
    _sinceCrash = 0.0f;
    return;
  }
  _sinceCrash += time().unscaledDeltaTime();
  const engine::InputState& in = world().input();
  if (_sinceCrash >= delay && (in.getKeyDown(engine::Key::r) || in.getKeyDown(engine::Key::enter))) {
    _sinceCrash = 0.0f;
    g->Restart();
  }
}

} // namespace content
