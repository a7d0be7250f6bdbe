#pragma once
namespace engine {
class SceneRegistry;
class World;
}

namespace content {
struct StageRoadStyle;

/// "road-test": a scripted point walks the road's centre line while the stage road
/// generator lays pieces ahead of it and removes them behind; prints a JSON summary
/// of the road's work when the scene ends. "road-test-NAME" does the same on the road
/// of the stage NAME.
void registerRoadTestScene(engine::SceneRegistry& registry);

/// The road test's builder; without scenery the road stands bare (for comparisons).
void buildRoadTestScene(engine::World& world, const StageRoadStyle& style, bool scenery = true);
}
