#pragma once
namespace engine {
class SceneRegistry;
}

namespace content {
/// "demo": a few objects that spin, wait in routines and copy themselves.
void registerDemoScene(engine::SceneRegistry& registry);
}
