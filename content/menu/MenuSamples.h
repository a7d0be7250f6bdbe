#pragma once
// Sample scenes of the menu for a returning player with 3,000 coins:
// "screens-menu" shows a car not yet owned in the showroom, "screens-menu-list"
// the stage list raised over a small showroom. They mark the tutorial done and
// raise the coins to 3,000 when there are fewer; nothing is taken away.
namespace engine {
class SceneRegistry;
}

namespace content {

void registerMenuSamples(engine::SceneRegistry& registry);

} // namespace content
