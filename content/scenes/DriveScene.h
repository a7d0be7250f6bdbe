#pragma once
namespace engine {
class SceneRegistry;
}

namespace content {
/// "drive": the ae86 on the endless road, driven with the keyboard, mouse or touch;
/// "autopilot-NAME": the ae86 drifting along the road of the stage NAME by itself.
void registerDriveScene(engine::SceneRegistry& registry);
}
