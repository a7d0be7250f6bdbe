#pragma once
// Physics layers of the game's colliders (0-7 are the engine's).
#include "engine/physics/LayerMask.h"

namespace engine {
class Layers;
}

namespace content {

/// Road surfaces and verges: what the wheel rays and the car tracker's ray hit.
inline constexpr int kLayerRoad = 8;
inline constexpr int kLayerCar = 9;
/// Walls along the edges and the rear barriers: touching them ends a run.
inline constexpr int kLayerWalls = 10;
/// The field under the road: it catches a car that leaves the road, but no wheel
/// ray reaches it, so a car on it is airborne for the run's air rule.
inline constexpr int kLayerGround = 11;

/// Props that can be knocked over: no ray sees them (neither the wheels nor the
/// car tracker), yet they collide with the car and, once loose, with the road.
inline constexpr int kLayerProps = engine::kLayerIgnoreRaycast;
/// The props' triggers: they meet the car alone, so a standing prop costs the
/// physics nothing against the road it stands by.
inline constexpr int kLayerPropTriggers = 12;

/// Names the game's layers in a physics world ("Road", "Car", "Walls", "Ground",
/// "PropTriggers") and keeps prop triggers to the car.
void nameGameLayers(engine::Layers& layers);

} // namespace content
