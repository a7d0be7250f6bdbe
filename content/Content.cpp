#include "content/Content.h"

#include "content/scenes/DemoScene.h"
#include "content/scenes/RoadTestScene.h"

namespace content {

void registerScenes(engine::SceneRegistry& registry) {
  registerDemoScene(registry);
  registerRoadTestScene(registry);
}

} // namespace content
