#pragma once
// Velora's look, the one theme every screen is built with: deep night-blue
// panels, a hot orange for the main action, electric blue and cyan for the
// rest, a yellow focus ring, and bold white numbers outlined in black so they
// read over any road.
namespace engine::ui {
struct Theme;
}

namespace content {

const engine::ui::Theme& veloraTheme();

} // namespace content
