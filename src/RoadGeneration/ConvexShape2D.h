#pragma once
// A convex polygon on the ground plane with the separating-axis overlap test.
// Every vertex takes part in projections, not only the hull's corners; the test
// axes are the hull's edge normals, computed when the vertices are set.
#include "RoadGeneration/ConvexHullUtility2D.h"
#include "RoadGeneration/FloatRange.h"

#include <span>
#include <vector>

namespace velora {

class ConvexShape2D {
public:
  ConvexShape2D() = default;
  explicit ConvexShape2D(std::vector<engine::Vec2> vertices);

  /// Replaces the vertices and recomputes the axes, reusing this shape's buffers.
  void SetVertices(std::span<const engine::Vec2> vertices);

  const std::vector<engine::Vec2>& GetVertices() const { return _vertices; }
  /// Unit normals of the hull's edges; none for fewer than three vertices.
  const std::vector<engine::Vec2>& GetAxes() const { return _axes; }

  /// Min and max of the vertices' projections; (-inf, +inf) without vertices.
  FloatRange GetProjection(const engine::Vec2& axis) const;
  /// Touching counts as overlap; two shapes without axes overlap.
  bool DoesOverlapWith(const ConvexShape2D& other) const;

  static float Project(const engine::Vec2& axis, const engine::Vec2& point) {
    return glm::dot(axis, point) / glm::length(axis);
  }

private:
  bool SeparatedAlong(const engine::Vec2& axis, const ConvexShape2D& other) const;

  std::vector<engine::Vec2> _vertices;
  std::vector<engine::Vec2> _axes;
  ConvexHullUtility2D::Workspace _workspace;
};

} // namespace velora
