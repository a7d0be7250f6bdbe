/*
 * Collects coloured triangles in three parallel arrays and copies them into an engine mesh. Every
 * shape ends in triangle(), directly or through quad(), and only triangle() appends, so there is
 * one colour per vertex and each index equals its vertex's position. build() leaves the arrays as
 * they are, so a later build holds all the shapes added so far.
 */
#include "content/cars/LowPolyMesh.h"

#include <cmath>

namespace content {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

void LowPolyMesh::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& color, const Vec3& inside) {
  // Front faces wind so that (c - a) x (b - a) points outwards.
  const Vec3 n = glm::cross(c - a, b - a);
  const Vec3 out = (a + b + c) / 3.0f - inside;
  // Only the sign matters, so n and out need no normalizing. For a (0,1,0), b (1,1,0), c (0,1,1)
  // and inside at the origin, n is (0,1,0) and the dot product is 1, so the order stays; with b
  // and c exchanged it is -1 and they are swapped back. A zero result keeps the order given.
  const bool flip = glm::dot(n, out) < 0.0f;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back(a);
  vertices_.push_back(flip ? c : b);
  vertices_.push_back(flip ? b : c);
  for (int i = 0; i < 3; ++i) colors_.push_back(color);
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

// Splits along the diagonal from a to c, so the corners must follow the perimeter, in either
// direction. Each half picks its own winding.
void LowPolyMesh::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color,
                       const Vec3& inside) {
  triangle(a, b, c, color, inside);
  triangle(a, c, d, color, inside);
}

void LowPolyMesh::box(const Vec3& center, const Vec3& size, const Vec4& color) {
  const Vec3 h = size * 0.5f;
  // Turns corner signs into positions: with size.x = 2, x = -1 gives center.x - 1.
  auto p = [&](float x, float y, float z) { return center + Vec3(x * h.x, y * h.y, z * h.z); };
  quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), color, center);
  quad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), color, center);
  quad(p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1), color, center);
  quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), color, center);
  quad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), color, center);
  quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), color, center);
}

void LowPolyMesh::prism(const std::vector<Vec2>& profile, const std::vector<float>& halfWidths, const Vec4& sideColor,
                        const std::vector<Vec4>& edgeColors) {
  const std::size_t n = profile.size();
  // Mismatched widths would make at() read past the end, so such input adds nothing.
  if (n < 3 || halfWidths.size() != n) return;
  Vec2 mid(0.0f);
  for (const Vec2& p : profile) mid += p;
  mid /= static_cast<float>(n);
  // A profile point holds z in x and y in y, hence the exchange. The average of a convex profile's
  // points lies within it, which makes it a valid inside point for every face.
  const Vec3 inside(0.0f, mid.y, mid.x);
  auto at = [&](std::size_t i, float side) { return Vec3(side * halfWidths[i], profile[i].y, profile[i].x); };
  // Each side is a fan from point 0, which covers the profile correctly only while it is convex.
  for (float side : {-1.0f, 1.0f})
    for (std::size_t i = 1; i + 1 < n; ++i) triangle(at(0, side), at(i, side), at(i + 1, side), sideColor, inside);
  for (std::size_t i = 0; i < n; ++i) {
    // The modulo closes the outline: with 4 points, strip 3 runs from point 3 back to point 0, and
    // takes sideColor if only 3 edge colours were given.
    const std::size_t j = (i + 1) % n;
    const Vec4& color = i < edgeColors.size() ? edgeColors[i] : sideColor;
    quad(at(i, -1), at(j, -1), at(j, 1), at(i, 1), color, inside);
  }
}

void LowPolyMesh::cylinderX(float radius, float halfWidth, int segments, const Vec4& tread, const Vec4& face) {
  const Vec3 centre(0.0f);
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * engine::math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * engine::math::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vec3 r0(0.0f, std::cos(a0) * radius, std::sin(a0) * radius);
    const Vec3 r1(0.0f, std::cos(a1) * radius, std::sin(a1) * radius);
    const Vec3 l(-halfWidth, 0, 0), r(halfWidth, 0, 0);
    quad(l + r0, r + r0, r + r1, l + r1, tread, centre);
    // A cap's normal lies along x, so only the x offset from the inside point decides its winding.
    // With halfWidth 0.1 the left cap gets -0.1 - 0.1 = -0.2 and faces -x.
    triangle(l, l + r0, l + r1, face, centre + Vec3(halfWidth, 0, 0));
    triangle(r, r + r0, r + r1, face, centre - Vec3(halfWidth, 0, 0));
  }
}

engine::MeshPtr LowPolyMesh::build(std::string name) const {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::move(name);
  mesh->vertices = vertices_;
  mesh->colors = colors_;
  mesh->indices = indices_;
  // Normals and bounds are derived from the arrays, so this must follow the copies above.
  mesh->recalculateNormals();
  mesh->recalculateBounds();
  return mesh;
}

} // namespace content
