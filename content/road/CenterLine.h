#pragma once
// The laid road's centre line around a section: where a car is across it and the
// point a driver aims at ahead. Shared by the stand-in drivers.
#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace velora {
class RoadGenerator;
}

namespace content {

class CenterLine {
public:
  /// The line from the piece before section n to a few pieces ahead; false when
  /// fewer than two points are laid there.
  bool Gather(const velora::RoadGenerator& generator, int n);
  /// Finds the point nearest p (ground plane) and the point `ahead` m further along.
  void Locate(const engine::Vec3& p, float ahead);
  /// rad the line turns between the nearest point and `distance` m beyond it,
  /// positive to the right (clockwise seen from above).
  float TurnAhead(float distance) const;
  /// rad the line turns from `from` to `to` m beyond the nearest point, + right.
  float TurnBetween(float from, float to) const;
  /// The line's direction (ground plane, unit) `distance` m beyond the nearest point.
  engine::Vec3 DirectionAhead(float distance) const;
  /// The point `distance` m beyond the nearest point, moved `lateral` m to the right.
  engine::Vec3 OffsetPointAhead(float distance, float lateral) const;
  /// 1/m: the sharpest bend within `distance` m beyond the nearest point, over
  /// windows of `window` m, and (in sharpestTurn) the way it turns (+1 right, -1 left).
  float SharpestCurvatureAhead(float distance, float window, float* sharpestTurn = nullptr) const;

  engine::Vec3 Nearest() const { return _nearest; }
  engine::Vec3 Aim() const { return _aim; }
  /// m from the line on the ground plane; positive to the right of the line's direction.
  float Offset() const { return _offset; }

private:
  engine::Vec3 PointAhead(float distance, engine::Vec3* direction = nullptr) const;
  std::vector<engine::Vec3> _line; // reused
  std::vector<engine::Vec3> _nodes;
  std::size_t _segment = 0;
  engine::Vec3 _nearest{0.0f}, _aim{0.0f};
  float _offset = 0.0f;
};

/// The steering in [-1, 1] that turns the car's velocity towards `aim`, the nose
/// leading the velocity (by at most maxLead rad) as a drifting driver does.
float SteerTowards(const engine::Vec3& position, const engine::Vec3& forward, const engine::Vec3& velocity,
                   const engine::Vec3& aim, float maxSteeringSpeed, float maxLead, float leadGain, float headingGain);

} // namespace content
