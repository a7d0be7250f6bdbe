/*
 * Turns cross-sections and path samples into triangle meshes. Sweep appends a grid of vertices to
 * one mesh, with a row per sample and a column per section point, and can be chained for several
 * strips. Build comes last, since it computes the bounds and normals from what has been swept.
 */
#include "content/road/RoadMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {
using engine::Vec3;

// Height is added straight up, so a cross-section stays vertical on a slope.
Vec3 Place(const PathSample& s, const CrossSectionPoint& p) {
  return s.position + s.right() * p.lateral + Vec3(0.0f, p.height, 0.0f);
}
} // namespace

RoadMeshBuilder::RoadMeshBuilder(std::string name) : _mesh(std::make_shared<engine::Mesh>()) {
  _mesh->name = std::move(name);
}

RoadMeshBuilder& RoadMeshBuilder::Sweep(const std::vector<PathSample>& samples,
                                        const std::vector<CrossSectionPoint>& section, engine::Vec2 outward,
                                        float from, float to) {
  engine::Mesh& m = *_mesh;
  std::vector<const PathSample*> rows;
  // Picks existing samples and adds none, so `from` and `to` should be sample distances or the
  // strip stops short of them. The tolerance absorbs rounding.
  for (const PathSample& s : samples)
    if (s.distance >= from - 1e-4f && s.distance <= to + 1e-4f) rows.push_back(&s);
  if (rows.size() < 2 || section.size() < 2) return *this;

  // Indices start after the vertices of earlier sweeps, so separate strips share no vertices.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const auto columns = static_cast<std::uint32_t>(section.size());
  for (const PathSample* s : rows)
    for (const CrossSectionPoint& p : section) {
      m.vertices.push_back(Place(*s, p));
      m.colors.push_back(p.color);
    }
  for (std::uint32_t r = 0; r + 1 < rows.size(); ++r) {
    const Vec3 hint = rows[r]->right() * outward.x + Vec3(0.0f, outward.y, 0.0f);
    for (std::uint32_t c = 0; c + 1 < columns; ++c) {
      if (section[c].lateral == section[c + 1].lateral && section[c].height == section[c + 1].height) continue;
      // With base 0 and 4 columns, row 1 and column 2 give a = 6, b = 10, cc = 11 and d = 7.
      std::uint32_t a = base + r * columns + c, b = a + columns, cc = b + 1, d = a + 1;
      // Outward normal of (a, b, c) is (c - a) x (b - a); wind each quad to face the hint.
      Vec3 n = glm::cross(m.vertices[cc] - m.vertices[a], m.vertices[b] - m.vertices[a]);
      // Swapping b and d reverses both triangles of the quad, so the order of the section's points
      // doesn't decide which way it faces.
      if (glm::dot(n, hint) < 0.0f) std::swap(b, d);
      m.indices.insert(m.indices.end(), {a, b, cc, a, cc, d});
    }
  }
  return *this;
}

engine::MeshPtr RoadMeshBuilder::Build() {
  _mesh->recalculateBounds();
  _mesh->recalculateNormals();
  return _mesh;
}

engine::MeshPtr BuildBoundingPrism(const RoadPath& path, float from, float to, float halfWidth, float bottom,
                                   float top) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Bounds";
  for (const engine::Vec2& p : path.FootprintOutline(from, to, halfWidth))
    for (float y : {bottom, top}) mesh->vertices.emplace_back(p.x, y, p.y);
  mesh->recalculateBounds();
  return mesh;
}

} // namespace content
