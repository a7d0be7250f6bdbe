#pragma once
// Physics layers of the road's colliders.

namespace engine {
class Layers;
}

namespace content {

/// Road surfaces and verges: what the wheel rays and the car tracker's ray hit.
inline constexpr int kRoadLayer = 8;
/// Walls along the edges and the rear barriers: touching them ends a run.
inline constexpr int kWallLayer = 9;

/// Gives the road's layers their names in a physics world.
void NameRoadLayers(engine::Layers& layers);

} // namespace content
