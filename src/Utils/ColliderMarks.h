#pragma once
// What the game writes into a collider's user value when content builds a road
// piece, so a wheel or tracker ray reads the surface and the piece off its hit
// instead of looking components up on the hit object every physics step.
#include <cstdint>

namespace velora::ColliderMarks {

/// Bits 0-7: the surface type + 1 of a RoadProperties on the collider's object; 0: not marked.
constexpr std::uint32_t kSurfaceMask = 0xFFu;
/// The collider belongs to a road piece: its userComponent is the piece's TrackableRoadSection.
constexpr std::uint32_t kRoadSection = 1u << 8;

} // namespace velora::ColliderMarks
