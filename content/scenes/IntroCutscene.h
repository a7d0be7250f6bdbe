#pragma once
// The scene "IntroCutscene": a short fly-by of a car drifting on the forest road
// under the title, then the tutorial. A tap, a click or a key skips it.
namespace engine {
class SceneRegistry;
}

namespace content {

void registerIntroCutscene(engine::SceneRegistry& registry);

} // namespace content
