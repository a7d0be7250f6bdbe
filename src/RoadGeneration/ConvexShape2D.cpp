/*
 * Decides whether two convex polygons overlap by looking for an axis on which their projections
 * leave a gap. Setting vertices also rebuilds the cached axes, which the overlap test relies on;
 * it tries this shape's axes first, then the other's, and stops at the first gap.
 */
#include "RoadGeneration/ConvexShape2D.h"

#include <algorithm>
#include <limits>

namespace velora {
namespace {
using engine::Vec2;

/// The projection with the axis length taken once rather than per vertex (same value).
FloatRange ProjectVertices(const std::vector<Vec2>& vertices, const Vec2& axis) {
  const float length = glm::length(axis);
  if (length == 0.0f) return FloatRange(0.0f, 0.0f); // no direction: everything projects to 0
  // Without vertices the infinities stay, and FloatRange swaps them into (-inf, +inf), a range
  // that nothing is separated from.
  float lo = std::numeric_limits<float>::infinity();
  float hi = -std::numeric_limits<float>::infinity();
  for (const Vec2& v : vertices) {
    float p = glm::dot(axis, v) / length;
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  return FloatRange(lo, hi);
}
} // namespace

ConvexShape2D::ConvexShape2D(std::vector<Vec2> vertices) : _vertices(std::move(vertices)) {
  ConvexHullUtility2D::GetConvexHullAxes(_vertices, _axes, _workspace);
}

void ConvexShape2D::SetVertices(std::span<const Vec2> vertices) {
  _vertices.assign(vertices.begin(), vertices.end());
  ConvexHullUtility2D::GetConvexHullAxes(_vertices, _axes, _workspace);
}

FloatRange ConvexShape2D::GetProjection(const Vec2& axis) const { return ProjectVertices(_vertices, axis); }

bool ConvexShape2D::SeparatedAlong(const Vec2& axis, const ConvexShape2D& other) const {
  FloatRange mine = ProjectVertices(_vertices, axis);
  FloatRange theirs = ProjectVertices(other._vertices, axis);
  // Strict comparisons let touching ranges pass as overlapping: 0 to 1 and 1 to 2 are not
  // separated.
  return mine.Min() > theirs.Max() || mine.Max() < theirs.Min();
}

bool ConvexShape2D::DoesOverlapWith(const ConvexShape2D& other) const {
  for (const Vec2& axis : _axes)
    if (SeparatedAlong(axis, other)) return false;
  for (const Vec2& axis : other._axes) {
    // Exact equality is enough, since a nearly equal axis is merely tested again.
    if (std::find(_axes.begin(), _axes.end(), axis) != _axes.end()) continue; // already tested
    if (SeparatedAlong(axis, other)) return false;
  }
  return true;
}

} // namespace velora
