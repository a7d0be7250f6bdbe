#pragma once
// Velora's look, the one theme every screen is built with: deep night-blue
// panels, a hot orange for the main action, electric blue and cyan for the
// rest, a yellow focus ring, and bold white numbers outlined in black so they
// read over any road.
#include "engine/render/Color.h"

namespace engine::ui {
struct Theme;
}

namespace content {

const engine::ui::Theme& veloraTheme();

/// The game's own colours beside the theme's roles: coins and the points they
/// come from, and a warning that must stand out over the road.
struct GameInk {
  engine::Color coin;
  engine::Color warning;
};
const GameInk& veloraInk();

} // namespace content
