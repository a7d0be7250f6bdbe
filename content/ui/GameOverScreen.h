#pragma once
// The game-over screen of a stage: the run's summary on a card that rises from
// the bottom, the double-coins offer, retry, menu and settings buttons, and the
// continue offer over it all.
namespace engine {
class World;
}
namespace engine::ui {
class FocusScope;
}

namespace content {

/// Returns the scope the keys walk the card with while it is up.
engine::ui::FocusScope& buildGameOverScreen(engine::World& world);

} // namespace content
