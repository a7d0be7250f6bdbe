#pragma once
namespace engine {
class SceneRegistry;
}

namespace content {
/// "drive": the ae86 on the endless road, driven with the keyboard, mouse or touch.
void registerDriveScene(engine::SceneRegistry& registry);
}
