#pragma once
// The game's active scene: the most recently loaded scene that is still loaded
// (the rule MySceneManager follows), usable with or without the game systems.
#include <string>

namespace engine {
class Scene;
class World;
} // namespace engine

namespace velora {

/// Null when no scene is loaded.
engine::Scene* ActiveScene(const engine::World& world);
/// Its name, or empty when no scene is loaded.
std::string ActiveSceneName(const engine::World& world);

} // namespace velora
