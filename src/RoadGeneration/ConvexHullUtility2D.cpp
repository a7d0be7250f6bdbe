/*
 * Reduces a set of points to its hull corners, and the corners to edge directions or normals. The
 * scan picks a pivot, keys the other points by angle and distance around it, sorts them, then
 * takes corners back off a stack wherever the path fails to turn left. Directions and normals come
 * from neighbouring corners and are folded so that opposite edges yield one vector.
 */
#include "RoadGeneration/ConvexHullUtility2D.h"

#include <algorithm>
#include <cmath>

namespace velora {
namespace {
using engine::Vec2;

bool Contains(const std::vector<Vec2>& list, const Vec2& v) {
  ConvexHullUtility2D::Vector2EqualityComparer equal;
  return std::any_of(list.begin(), list.end(), [&](const Vec2& u) { return equal(u, v); });
}

Vec2 EdgeTangent(const Vec2& a, const Vec2& b) { return engine::math::normalize(ConvexHullUtility2D::Canonical(a - b)); }
} // namespace

// The y test comes last and wins, so x may end up negative: (1, -1) and (-1, 1) both become (-1,
// 1), while (-1, 0) becomes (1, 0).
Vec2 ConvexHullUtility2D::Canonical(Vec2 d) {
  if (d.x < 0) d = -d;
  if (d.y < 0) d = -d;
  return d;
}

Vec2 ConvexHullUtility2D::FindLeftmostPoint(std::span<const Vec2> points) {
  // There must be at least one point, since front() is undefined on an empty span.
  Vec2 pivot = points.front();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec2& p = points[i];
    if (p.x < pivot.x || (engine::math::approximately(p.x, pivot.x) && p.y < pivot.y)) pivot = p;
  }
  return pivot;
}

namespace {
void SortKeyed(std::vector<ConvexHullUtility2D::Workspace::Keyed>& keyed) {
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // Angles are compared exactly: a tolerance would not be transitive, and std::sort needs a
    // strict weak ordering.
    return a.angle != b.angle ? a.angle < b.angle : a.distanceSquared < b.distanceSquared;
  });
}
ConvexHullUtility2D::Workspace::Keyed Key(const Vec2& p, const Vec2& pivot) {
  const Vec2 d = p - pivot;
  return {std::atan2(d.y, d.x), glm::dot(d, d), p};
}
} // namespace

void ConvexHullUtility2D::SortByPolarAngle(std::vector<Vec2>& points, const Vec2& pivot) {
  std::vector<Workspace::Keyed> keyed;
  // All keys are taken before the first write back, so the pivot may be an element of points
  // itself.
  for (const Vec2& p : points) keyed.push_back(Key(p, pivot));
  SortKeyed(keyed);
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = keyed[i].point;
}

bool ConvexHullUtility2D::IsCounterClockwise(const Vec2& a, const Vec2& b, const Vec2& c) {
  // Cross product of ab and ac: (0,0), (1,0), (1,1) gives 1, a left turn, while (0,0), (1,0),
  // (2,0) gives 0 and does not count as one.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0;
}

void ConvexHullUtility2D::GetConvexHullCorners(std::span<const Vec2> points, Workspace& ws) {
  // The hull is emptied before the points are read, so points must not be a view of ws.hull.
  ws.hull.clear();
  if (points.size() < 3) return;
  const Vec2 pivot = FindLeftmostPoint(points);
  // Copies of the pivot have no polar angle; they are never corners either.
  ws.sorted.clear();
  for (const Vec2& p : points)
    if (p != pivot) ws.sorted.push_back(Key(p, pivot));
  SortKeyed(ws.sorted);

  std::vector<Vec2>& stack = ws.hull;
  stack.push_back(pivot);
  if (ws.sorted.empty()) return;
  stack.push_back(ws.sorted.front().point);
  for (std::size_t i = 1; i < ws.sorted.size(); ++i) {
    const Vec2& p = ws.sorted[i].point;
    Vec2 t = stack.back();
    stack.pop_back();
    // For (0,0), (1,0), (2,0) the middle point is dropped, the pivot itself becomes t and the
    // empty stack ends the loop. Pushing t back restores the pivot, leaving the two corners (0,0)
    // and (2,0).
    while (!stack.empty() && !IsCounterClockwise(stack.back(), t, p)) {
      t = stack.back();
      stack.pop_back();
    }
    stack.push_back(t);
    stack.push_back(p);
  }
}

std::vector<ConvexHullUtility2D::Edge> ConvexHullUtility2D::GetEdges(const std::vector<Vec2>& hullPoints) {
  std::vector<Edge> edges;
  const std::size_t n = hullPoints.size();
  for (std::size_t i = 0; i < n; ++i) edges.emplace_back(hullPoints[i], hullPoints[(i + 1) % n]);
  return edges;
}

std::vector<ConvexHullUtility2D::Edge> ConvexHullUtility2D::GetConvexHull(const std::vector<Vec2>& points) {
  if (points.size() < 3) return {};
  Workspace ws;
  GetConvexHullCorners(points, ws);
  return GetEdges(ws.hull);
}

std::vector<Vec2> ConvexHullUtility2D::GetConvexHullTangents(const std::vector<Vec2>& points) {
  std::vector<Vec2> tangents;
  for (const Edge& e : GetConvexHull(points)) {
    Vec2 t = EdgeTangent(e.first, e.second);
    if (!Contains(tangents, t)) tangents.push_back(t);
  }
  return tangents;
}

std::vector<Vec2> ConvexHullUtility2D::GetConvexHullAxes(const std::vector<Vec2>& points) {
  std::vector<Vec2> axes;
  Workspace ws;
  GetConvexHullAxes(points, axes, ws);
  return axes;
}

void ConvexHullUtility2D::GetConvexHullAxes(std::span<const Vec2> points, std::vector<Vec2>& axes, Workspace& ws) {
  axes.clear();
  if (points.size() < 3) return;
  GetConvexHullCorners(points, ws);
  // Going edge by edge gives the axes of the distinct tangents in the same order:
  // equal tangents give equal normals, and duplicates are dropped at the end anyway.
  const std::size_t n = ws.hull.size();
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 t = EdgeTangent(ws.hull[i], ws.hull[(i + 1) % n]);
    Vec2 normal = engine::math::normalize(Vec2(-t.y, t.x));
    // A zero normal could never separate two shapes, as everything projects to 0 on it.
    if (normal == Vec2(0.0f)) continue;
    normal = Canonical(normal);
    if (!Contains(axes, normal)) axes.push_back(normal);
  }
}

} // namespace velora
