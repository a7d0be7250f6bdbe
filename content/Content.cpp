#include "content/Content.h"

#include "content/scenes/DemoScene.h"

namespace content {

void registerScenes(engine::SceneRegistry& registry) {
  registerDemoScene(registry);
}

} // namespace content
