#pragma once
// Physics layers of the road's colliders.

namespace content {

/// Road surfaces and verges: what the wheel rays and the car tracker's ray hit.
inline constexpr int kRoadLayer = 8;
/// Walls along the edges and the rear barriers: touching them ends a run.
inline constexpr int kWallLayer = 9;

} // namespace content
