#pragma once
namespace engine {
class SceneRegistry;
class World;
}

namespace content {
struct StageRoadStyle;
/// "drive": the ae86 on the endless road, driven with the keyboard, mouse or touch;
/// "cruise-NAME": the ae86 drifting along the road of the stage NAME by itself (a
/// line-following driver on the controls, for looking at a road and its camera).
void registerDriveScene(engine::SceneRegistry& registry);

/// The ae86 drifting along a stage's road by itself, seen by the chase camera.
void buildCruiseScene(engine::World& world, const StageRoadStyle& style);
}
