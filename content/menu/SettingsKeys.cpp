/*
 * Turns the presses of one frame into at most one move of the ring and one change of a row. Going
 * back comes first and ends the update. The move comes before the change, so both in one frame
 * change the newly ringed row.
 */
#include "content/menu/SettingsKeys.h"

#include "ui/SettingsPresenter.h"

#include "engine/core/InputState.h"
#include "engine/core/World.h"

#include <algorithm>

namespace content {

using engine::GamepadButton;
using engine::Key;

void SettingsKeys::update() {
  const engine::InputState& in = world().input();
  auto pressed = [&in](Key k, GamepadButton b) { return in.getKeyDown(k) || in.getGamepadButtonDown(b); };
  if (pressed(Key::escape, GamepadButton::east)) {
    if (auto* p = presenter.get()) p->QuitSettings();
    return;
  }
  const int n = static_cast<int>(rows.size());
  if (n == 0) return;
  int step = 0;
  if (pressed(Key::down, GamepadButton::dpadDown) || in.getKeyDown(Key::s) || in.getKeyDown(Key::tab)) step = 1;
  if (pressed(Key::up, GamepadButton::dpadUp) || in.getKeyDown(Key::w)) step = -1;
  if (step) {
    // The ring stops at the ends. From -1, down gives 0, and up gives -2, which is held to 0 too.
    focused = std::clamp(focused + step, 0, n - 1);
    for (int i = 0; i < n; ++i)
      if (engine::GameObject* ring = rows[static_cast<std::size_t>(i)].ring.get()) ring->setActive(i == focused);
  }
  // Until a first move up or down no row is ringed, and there is nothing to change.
  if (focused < 0) return;
  int change = 0;
  if (pressed(Key::left, GamepadButton::dpadLeft) || in.getKeyDown(Key::a)) change = -1;
  if (pressed(Key::right, GamepadButton::dpadRight) || in.getKeyDown(Key::d) || pressed(Key::enter, GamepadButton::south))
    change = 1;
  if (change && rows[static_cast<std::size_t>(focused)].change) rows[static_cast<std::size_t>(focused)].change(change);
}

} // namespace content
