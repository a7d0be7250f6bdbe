#include "app/ActiveScene.h"

#include "engine/core/World.h"

namespace velora {

std::string ActiveSceneName(const engine::World& world) {
  std::vector<engine::Scene*> scenes = world.loadedScenes();
  return scenes.empty() ? std::string() : scenes.back()->name();
}

} // namespace velora
