/*
 * Treats the last entry of the world's loaded-scene list as the active scene, with null or an
 * empty name for no scenes.
 */
#include "app/ActiveScene.h"

#include "engine/core/World.h"

namespace velora {

engine::Scene* ActiveScene(const engine::World& world) {
  std::vector<engine::Scene*> scenes = world.loadedScenes();
  return scenes.empty() ? nullptr : scenes.back();
}

std::string ActiveSceneName(const engine::World& world) {
  const engine::Scene* scene = ActiveScene(world);
  return scene ? scene->name() : std::string();
}

} // namespace velora
