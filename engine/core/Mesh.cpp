/*
 * Derives boxes and vertex normals from mesh data. Both recalculations read the current arrays, so
 * run them after an edit; only recalculateNormals marks the mesh changed.
 */
#include "engine/core/Mesh.h"

namespace engine {

Bounds Bounds::transformed(const Mat4& m) const {
  Vec3 c = Vec3(m * Vec4(center, 1.0f));
  Vec3 e(0.0f);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) e[row] += std::fabs(m[col][row]) * extents[col];
  return {c, e};
}

void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  Vec3 mn = vertices[0], mx = vertices[0];
  for (const Vec3& v : vertices) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  bounds = Bounds::fromMinMax(mn, mx);
}

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // A triangle with an index out of range is skipped whole.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // The outward normal of (a, b, c) is (c - a) x (b - a) with the plain cross product.
    Vec3 n = glm::cross(vertices[c] - vertices[a], vertices[b] - vertices[a]);
    // The cross product's length is twice the triangle's area, which weights the sum.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) n = math::normalize(n);
  markChanged();
}

} // namespace engine
