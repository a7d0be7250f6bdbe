#pragma once
namespace engine {
class SceneRegistry;
}

namespace content {
/// "ui-demo": every interface widget on one screen, laid out for portrait and landscape.
void registerUiDemoScene(engine::SceneRegistry& registry);
}
