/*
 * Polls two keys while a run is over and restarts it through its GameController. Each frame
 * outside the post-game state clears the wait and the remembered focus ring, so every crash starts
 * afresh.
 */
#include "content/scenes/RunRestartKey.h"

#include "game/GameController.h"
#include "game/GameStateController.h"

#include "engine/core/InputState.h"
#include "engine/core/World.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Interface.h"

namespace content {

void RunRestartKey::update() {
  velora::GameController* g = game.get();
  velora::GameStateController* state = g ? g->StateController() : nullptr;
  if (!state || state->State() != velora::GameState::postGame) {
    _sinceCrash = 0.0f;
    _ringShown = false;
    return;
  }
  const auto* ui = world().findModule<engine::ui::Interface>();
  // As of the frame before: this frame's first key has shown the ring already.
  const bool ringWasShown = _ringShown;
  _ringShown = ui && ui->focusRingShown();
  // Counted in real time, so a slowed or stopped game clock does not hold the keys back.
  _sinceCrash += time().unscaledDeltaTime();
  if (_sinceCrash < delay) return;
  const engine::InputState& in = world().input();
  const bool r = in.getKeyDown(engine::Key::r), enter = in.getKeyDown(engine::Key::enter);
  if (!r && !enter) return;
  if (engine::ui::FocusScope* own = screen.get()) {
    // Another scope on top owns the keys. With no screen set, this check and the ring's are both
    // skipped.
    if (ui && ui->topFocusScope() != own) return;
    if (enter && ringWasShown) return; // the focused button's
  }
  // Starts the wait again, so a further press cannot restart at once should the state still be
  // post-game next frame.
  _sinceCrash = 0.0f;
  g->Restart();
}

} // namespace content
