#pragma once
// The scene "Tutorial": a short run on the tutorial road that teaches steering.
// A finger shows how to steer until the first touch; reaching the target score
// grants the coins (a first-time bonus too) and shows the result; a crash
// before that starts the tutorial again.
namespace engine {
class SceneRegistry;
}

namespace content {

void registerTutorialScene(engine::SceneRegistry& registry);

} // namespace content
