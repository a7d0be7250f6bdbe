#pragma once
namespace engine {
class SceneRegistry;
}

namespace content {
/// "road-test": a scripted point walks the road's centre line while the stage road
/// generator lays pieces ahead of it and removes them behind; prints a JSON summary
/// of the road's work when the scene ends. "road-test-NAME" does the same on the road
/// of the stage NAME.
void registerRoadTestScene(engine::SceneRegistry& registry);
}
