#pragma once
// Everything the game ships, built in code: scenes, templates, assets.
namespace engine {
class World;
class SceneRegistry;
}

namespace content {

/// Registers every scene builder of the game and its demos.
void registerScenes(engine::SceneRegistry& registry);

} // namespace content
