#include "content/Content.h"

#include "content/scenes/DemoScene.h"
#include "content/scenes/RenderDemoScene.h"

namespace content {

void registerScenes(engine::SceneRegistry& registry) {
  registerDemoScene(registry);
  registerRenderDemoScene(registry);
}

} // namespace content
