#pragma once
// Samples of the in-game screens on the forest stage, for looking at them in a
// window and for their screenshots: "screens-hud" (the autopilot drifting under
// the HUD), "screens-gameover", "screens-continue" (a long run's crash with the
// continue offer), "screens-pause" and "screens-ad" (the advertisement card).
namespace engine {
class SceneRegistry;
}

namespace content {

void registerScreensDemoScenes(engine::SceneRegistry& registry);

} // namespace content
