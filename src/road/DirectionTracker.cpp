/*
 * Turns a world position into progress along a chain of nodes. GetT() picks the segment by the
 * nearest node, slides the point along that segment's direction onto the planes at its two ends,
 * and takes its share of the distance between them.
 */
#include "road/DirectionTracker.h"

#include "engine/core/World.h"

#include <algorithm>

namespace velora {
namespace {
using engine::Vec3;
using engine::math::normalize;
} // namespace

void DirectionTracker::GetNodePositions(std::vector<Vec3>& out) const {
  out.clear();
  if (engine::GameObject* container = PointContainer.get())
    for (engine::Transform* child : container->transform().children()) out.push_back(child->position());
}

std::vector<Vec3> DirectionTracker::GetNodePositions() const {
  std::vector<Vec3> out;
  GetNodePositions(out);
  return out;
}

// Neither vector needs unit length: lineDir is normalized here, and the normal's length cancels in
// the division.
Vec3 DirectionTracker::GetLinePlaneIntersection(const Vec3& linePoint, const Vec3& lineDir, const Vec3& planePoint,
                                                 const Vec3& planeNormal) {
  const Vec3 d = normalize(lineDir);
  const float denominator = glm::dot(planeNormal, d);
  // A line parallel to the plane never meets it; keep the point rather than divide by zero.
  if (denominator == 0.0f) return linePoint;
  return linePoint + d * (glm::dot(planePoint - linePoint, planeNormal) / denominator);
}

// Every segment counts for the same share of t, however long it is. With nodes at x = 0, 10 and
// 20, a point at x = 13 is nearest to node 1 and lies past it, so d = 1, f = 3 / 10 and t = (1 +
// 0.3) / 2 = 0.65.
float DirectionTracker::GetT(const Vec3& p) const {
  // Read straight off the nodes' transforms: no list to fill on every physics step.
  const engine::GameObject* container = PointContainer.get();
  if (!container) return 0.0f;
  const engine::Transform& nodes = container->transform();
  const int n = static_cast<int>(nodes.childCount());
  if (n < 2) return 0.0f;
  auto at = [&nodes](int i) { return nodes.child(static_cast<std::size_t>(i)).position(); };

  int m = 0;
  float best = glm::dot(p - at(0), p - at(0));
  for (int i = 1; i < n; ++i) {
    const Vec3 node = at(i);
    float d2 = glm::dot(p - node, p - node);
    if (d2 < best) {
      best = d2;
      m = i;
    }
  }

  int other;
  if (m == 0) {
    other = 1;
  } else if (m == n - 1) {
    other = m - 1;
  } else {
    Vec3 h = normalize(normalize(at(m) - at(m - 1)) + normalize(at(m + 1) - at(m)));
    // An inner node belongs to two segments; the side of its bisecting plane the point is on
    // decides which.
    other = glm::dot(p - at(m), h) >= 0.0f ? m + 1 : m - 1;
  }
  const int d = std::min(m, other);

  const Vec3 u = normalize(at(d + 1) - at(d));
  // Neighbouring segments build the same plane at their shared node, so t reaches the same value
  // from both sides. The first and last nodes have one segment and use its direction.
  const Vec3 startNormal = d == 0 ? u : normalize(u + normalize(at(d) - at(d - 1)));
  const Vec3 endNormal = d + 1 == n - 1 ? u : normalize(u + normalize(at(d + 2) - at(d + 1)));
  const Vec3 a = GetLinePlaneIntersection(p, u, at(d), startNormal);
  const Vec3 b = GetLinePlaneIntersection(p, u, at(d + 1), endNormal);

  const float toStart = glm::length(p - a);
  const float toEnd = glm::length(p - b);
  const float span = glm::length(a - b);
  float f;
  // A point outside both planes is farther from one than the planes are apart: 4 before a segment
  // of 10 gives toEnd = 14, so f = 0.
  if (toEnd > span) f = 0.0f;
  else if (toStart > span) f = 1.0f;
  else f = toStart + toEnd > 0.0f ? toStart / (toStart + toEnd) : 0.0f;
  return engine::math::clamp01((static_cast<float>(d) + f) / static_cast<float>(n - 1));
}

} // namespace velora
