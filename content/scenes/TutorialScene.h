#pragma once
// The scene "Tutorial": a short run on the tutorial road that teaches steering.
// A finger shows how to steer until the first touch; reaching the target score
// grants the coins (a first-time bonus too) and shows the result; a crash
// before that starts the tutorial again.
namespace engine {
class SceneRegistry;
class World;
} // namespace engine

namespace content {

void registerTutorialScene(engine::SceneRegistry& registry);
/// Its builder, for samples made from it.
void buildTutorialScene(engine::World& world);

} // namespace content
