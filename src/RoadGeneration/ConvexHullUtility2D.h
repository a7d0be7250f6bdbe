#pragma once
// Convex hull of points on the ground plane by a Graham scan, and the hull's edge
// directions and normals: the test axes of a separating-axis overlap test.
#include "engine/core/Math.h"

#include <span>
#include <utility>
#include <vector>

namespace velora {

class ConvexHullUtility2D {
public:
  using Edge = std::pair<engine::Vec2, engine::Vec2>;

  /// Equal when closer than 1e-6: coincident up to rounding. Used on unit directions,
  /// so that the two opposite edges of a turned rectangle give one axis, not two.
  struct Vector2EqualityComparer {
    static constexpr float kTolerance = 1e-6f;
    bool operator()(const engine::Vec2& a, const engine::Vec2& b) const { return glm::length(a - b) < kTolerance; }
  };

  /// Reusable buffers, so rebuilding a footprint's axes every search step allocates nothing.
  struct Workspace {
    struct Keyed {
      float angle; // polar angle about the pivot
      float distanceSquared;
      engine::Vec2 point;
    };
    std::vector<Keyed> sorted;
    std::vector<engine::Vec2> hull;
  };

  /// Closed polygon of the hull's corners, counter-clockwise from the leftmost-lowest
  /// point; collinear and repeated points are not corners. Fewer than 3 points: no edges.
  static std::vector<Edge> GetConvexHull(const std::vector<engine::Vec2>& points);
  /// One unit direction per distinct edge direction (a direction and its opposite are one).
  static std::vector<engine::Vec2> GetConvexHullTangents(const std::vector<engine::Vec2>& points);
  /// The edge normals, canonical and without duplicates.
  static std::vector<engine::Vec2> GetConvexHullAxes(const std::vector<engine::Vec2>& points);
  /// The same axes into `axes`, using the workspace's buffers.
  static void GetConvexHullAxes(std::span<const engine::Vec2> points, std::vector<engine::Vec2>& axes,
                                Workspace& workspace);

  /// The leftmost point, the lowest of the leftmost on ties; the first point's x
  /// counts as equal when approximately equal.
  static engine::Vec2 FindLeftmostPoint(std::span<const engine::Vec2> points);
  /// In place: ascending polar angle about the pivot, nearer points first on equal angles.
  static void SortByPolarAngle(std::vector<engine::Vec2>& points, const engine::Vec2& pivot);
  /// Strictly counter-clockwise turn a -> b -> c.
  static bool IsCounterClockwise(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c);
  /// (p[i], p[(i + 1) mod n]) for every i: the closed polygon through the points in order.
  static std::vector<Edge> GetEdges(const std::vector<engine::Vec2>& hullPoints);

  /// The hull's corners in order (empty for fewer than 3 points), into `workspace.hull`.
  static void GetConvexHullCorners(std::span<const engine::Vec2> points, Workspace& workspace);
  /// Maps a direction and its opposite to one vector: x made non-negative, then y.
  static engine::Vec2 Canonical(engine::Vec2 d);
};

} // namespace velora
