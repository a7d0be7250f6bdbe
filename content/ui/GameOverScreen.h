#pragma once
// The game-over screen of a stage: the run's summary on a card that rises from
// the bottom, the double-coins offer, retry, menu and settings buttons, and the
// continue offer over it all.
namespace engine {
class World;
}

namespace content {

void buildGameOverScreen(engine::World& world);

} // namespace content
