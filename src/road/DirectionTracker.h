#pragma once
// Progress along a road piece: a number t from 0 at the start to 1 at the end, along
// a path of nodes laid through the piece (the children of PointContainer, in order).
#include "engine/core/GameObject.h"

#include <vector>

namespace velora {

struct DirectionTrackerSettings {
  /// Its children, in child order, are the path's nodes from start to end.
  engine::Handle<engine::GameObject> PointContainer;
};

class DirectionTracker : public engine::WithSettings<engine::Component, DirectionTrackerSettings> {
public:
  /// [0, 1]; 0 with fewer than two nodes. Between segments the boundary is the plane
  /// bisecting their directions, so t is continuous along the path.
  float GetT(const engine::Vec3& point) const;
  /// World positions of the nodes, in order, into `out` (cleared first).
  void GetNodePositions(std::vector<engine::Vec3>& out) const;
  std::vector<engine::Vec3> GetNodePositions() const;
  /// The line through `linePoint` along `lineDir` meets the plane; no guard for a parallel line.
  static engine::Vec3 GetLinePlaneIntersection(const engine::Vec3& linePoint, const engine::Vec3& lineDir,
                                                const engine::Vec3& planePoint, const engine::Vec3& planeNormal);
};

} // namespace velora
