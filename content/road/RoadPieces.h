#pragma once
// The road piece templates, built in code: straights of two lengths, a gentle and a
// tight right curve, an S-bend, a hairpin, a crest and a straight with a dirt
// stretch (the generator mirrors them for the other side), and a rear barrier.
#include "road/VeloraRoadSection.h"

#include <vector>

namespace engine {
class World;
class Transform;
class GameObject;
}

namespace content {

/// Cross-section sizes shared by every piece, in m.
struct RoadDimensions {
  static constexpr float kRoadHalfWidth = 5.0f;  ///< tarmac from -5 to 5
  static constexpr float kVergeWidth = 1.0f;     ///< walls' inner faces at +-6
  static constexpr float kWallThickness = 0.5f;
  static constexpr float kWallHeight = 1.2f;
  static constexpr float kWallsOuterHalfWidth = kRoadHalfWidth + kVergeWidth + kWallThickness;
  /// The footprint's half width, a little beyond the walls.
  static constexpr float kBoundsHalfWidth = 7.0f;
  /// The footprint stops this far short of each joint, so neighbours never touch.
  static constexpr float kBoundsJointGap = 0.5f;
};

/// Every template, inactive, under `parent`, in template order.
std::vector<velora::VeloraRoadSection*> BuildRoadPieceTemplates(engine::World& world, engine::Transform* parent);

/// A wall across the whole road just behind its origin; placed at a piece's start it
/// closes the road behind that piece.
engine::GameObject& BuildRearBarrier(engine::World& world, engine::Transform* parent);

} // namespace content
