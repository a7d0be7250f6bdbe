#pragma once
// The scene "menu": the showroom over the stage list, the coins, the settings
// button and the question before quitting.
namespace engine {
class SceneRegistry;
}

namespace content {

void registerMenuScene(engine::SceneRegistry& registry);

} // namespace content
