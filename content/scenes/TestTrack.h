#pragma once
// "test-track": flat tarmac with a dirt patch, a ramp and a wall, and the ae86 on
// it. With a drive pattern in the launch options ("drive") the car follows it and
// its telemetry goes to the launch output as CSV.
#include "engine/core/Math.h"

namespace engine {
class SceneRegistry;
class World;
} // namespace engine

namespace content {

/// Places on the track, for tests and scripted runs (ground points, +z is forward).
struct TestTrackLayout {
  static constexpr engine::Vec3 start{0, 0, 0};
  /// A lane towards the ramp, whose foot lies 60 m ahead of it.
  static constexpr engine::Vec3 rampLane{-20, 0, 0};
  /// The middle of the dirt patch.
  static constexpr engine::Vec3 dirt{-70, 0, 50};
  /// A point facing the wall 40 m away along +x.
  static constexpr engine::Vec3 wallApproach{40, 0, 50};
};

/// Builds the track and its car into the world (the scene's builder).
void buildTestTrack(engine::World& world);

void registerTestTrackScene(engine::SceneRegistry& registry);

} // namespace content
