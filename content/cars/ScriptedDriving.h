#pragma once
// `--drive PATTERN`: drives the car by the pattern and prints its telemetry CSV.
namespace engine {
class World;
class GameObject;
} // namespace engine

namespace content {

/// Adds the scripted driver and the telemetry when the launch options carry a
/// pattern; false when there is none.
bool addScriptedDriving(engine::World& world, engine::GameObject& car);

} // namespace content
