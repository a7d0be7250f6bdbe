#pragma once
namespace engine {
class SceneRegistry;
}

namespace content {
/// "car-lineup": every car family's model parked in a row in its own colours,
/// with the blanked look of each behind it, under a still camera.
void registerCarLineupScene(engine::SceneRegistry& registry);
}
