/*
 * Finds a stage's content record by scanning the loaded records for the scene name; the result is
 * also null without a ResourceManager, so callers must check it.
 */
#include "game/StageConfig.h"

#include "app/ResourceManager.h"
#include "engine/core/SceneRegistry.h"

namespace velora {

const StageConfig* FindStageConfig(engine::World& world, std::string_view sceneName) {
  ResourceManager* resources = ResourceManager::Instance(world);
  if (!resources) return nullptr;
  for (StageConfig* s : resources->Get<StageConfig>(StageConfig::kFolder))
    if (engine::equalsIgnoreCase(s->apiName, sceneName)) return s;
  return nullptr;
}

} // namespace velora
