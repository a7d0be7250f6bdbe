#pragma once
// The game's active scene: the most recently loaded scene that is still loaded
// (the rule MySceneManager follows), usable with or without the game systems.
#include <string>

namespace engine {
class World;
}

namespace velora {

/// Its name, or empty when no scene is loaded.
std::string ActiveSceneName(const engine::World& world);

} // namespace velora
