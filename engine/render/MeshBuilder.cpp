/*
 * Builds faceted meshes from triangles and quads. Each solid works out its corners and passes them
 * to face with a rough outward direction, and face picks the winding that makes the normal point
 * that way. triangle and quad append new vertices for each face, so neighbours share none and
 * edges stay sharp. Everything gathers in mesh_ until build hands it over.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace engine {

void MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
  // The operand order ties winding to normal: from a at the origin, b along +x and c along +z give
  // +y.
  Vec3 n = math::normalize(glm::cross(c - a, b - a));
  // Taken before the vertices are added, so the indices point at the new ones whatever the mesh
  // already holds.
  auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (const Vec3* p : {&a, &b, &c}) {
    mesh_.vertices.push_back(*p);
    mesh_.normals.push_back(n);
    mesh_.colors.push_back(color);
    mesh_.uvs.push_back(Vec2(0.0f));
  }
  mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color) {
  // One normal for both halves, so a slightly bent quad still shades as one face.
  Vec3 n = math::normalize(glm::cross(c - a, b - a) + glm::cross(d - a, c - a));
  auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int k = 0;
  for (const Vec3* p : {&a, &b, &c, &d}) {
    mesh_.vertices.push_back(*p);
    mesh_.normals.push_back(n);
    mesh_.colors.push_back(color);
    mesh_.uvs.push_back(uv[k++]);
  }
  // Splits the quad along a to c, so the corners must go round the edge in order.
  mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Only the sign of the dot product with outward counts, so it need not be unit length or exact.
// Any count but 3 is read as four corners.
void MeshBuilder::face(const Vec3* p, int count, const Vec3& outward, const Color& color) {
  Vec3 n = glm::cross(p[2] - p[0], p[1] - p[0]);
  bool flip = glm::dot(n, outward) < 0.0f;
  if (count == 3) {
    if (flip) triangle(p[0], p[2], p[1], color);
    else triangle(p[0], p[1], p[2], color);
  } else {
    // Reversing the order from p[0] flips the winding; p[1] and p[3] then also trade texture
    // coordinates.
    if (flip) quad(p[0], p[3], p[2], p[1], color);
    else quad(p[0], p[1], p[2], p[3], color);
  }
}

void MeshBuilder::box(const Vec3& center, const Vec3& size, const Color& color, const Quat& rotation) {
  box(center, size, color, color, rotation);
}

void MeshBuilder::box(const Vec3& center, const Vec3& size, const Color& color, const Color& top, const Quat& rotation) {
  Vec3 h = size * 0.5f;
  auto at = [&](float x, float y, float z) { return center + rotation * Vec3(x * h.x, y * h.y, z * h.z); };
  for (int axis = 0; axis < 3; ++axis)
    for (int s = -1; s <= 1; s += 2) {
      Vec3 n(0.0f);
      n[axis] = static_cast<float>(s);
      // The two axes spanning the face: for axis 1 (y), u is 2 (z) and v is 0 (x).
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Vec3 c[4];
      // Goes round the corners in a ring; a zigzag order would make the quad cross itself.
      const float du[4] = {-1, 1, 1, -1}, dv[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        Vec3 q(0.0f);
        q[axis] = static_cast<float>(s);
        q[u] = du[k];
        q[v] = dv[k];
        c[k] = at(q.x, q.y, q.z);
      }
      // Only the local +y side takes the top colour, whichever way the rotation then turns it.
      face(c, 4, rotation * n, axis == 1 && s > 0 ? top : color);
    }
}

void MeshBuilder::wedge(const Vec3& center, const Vec3& size, const Color& color, const Quat& rotation) {
  Vec3 h = size * 0.5f;
  auto at = [&](float x, float y, float z) { return center + rotation * Vec3(x, y, z); };
  // center is the middle of the base, not of the volume: the height is measured up from it, with
  // the low edge at -z and the high one at +z.
  Vec3 bl = at(-h.x, 0, -h.z), br = at(h.x, 0, -h.z), fl = at(-h.x, 0, h.z), fr = at(h.x, 0, h.z);
  Vec3 tl = at(-h.x, size.y, h.z), tr = at(h.x, size.y, h.z);
  Vec3 up = rotation * Vec3(0, 1, 0), fwd = rotation * Vec3(0, 0, 1), right = rotation * Vec3(1, 0, 0);
  Vec3 slope[4] = {bl, br, tr, tl};
  // Perpendicular to the slope: height 1 over depth 2 gives up - 0.5 fwd. The floor on size.z
  // avoids dividing by zero.
  face(slope, 4, math::normalize(up - fwd * (size.y / std::max(size.z, 1e-3f))), color);
  Vec3 back[4] = {fl, fr, tr, tl};
  face(back, 4, fwd, color * Vec4(0.8f, 0.8f, 0.8f, 1.0f));
  Vec3 bottom[4] = {bl, br, fr, fl};
  face(bottom, 4, -up, color);
  Vec3 left[3] = {bl, fl, tl};
  face(left, 3, -right, color * Vec4(0.9f, 0.9f, 0.9f, 1.0f));
  Vec3 rightSide[3] = {br, fr, tr};
  face(rightSide, 3, right, color * Vec4(0.9f, 0.9f, 0.9f, 1.0f));
}

void MeshBuilder::cone(const Vec3& base, float radius, float height, int sides, const Color& color) {
  // Fewer than three sides would enclose nothing.
  sides = std::max(3, sides);
  Vec3 apex = base + Vec3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    float a0 = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = 2.0f * math::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    Vec3 p0 = base + Vec3(std::cos(a0), 0, std::sin(a0)) * radius;
    Vec3 p1 = base + Vec3(std::cos(a1), 0, std::sin(a1)) * radius;
    Vec3 mid = (p0 + p1) * 0.5f - base;
    Vec3 t[3] = {p0, p1, apex};
    // Leans the outward direction up by radius² / height, so a flat cone's sides face mostly up:
    // radius 1 and height 2 add 0.5. The floor keeps a zero height from dividing by zero.
    face(t, 3, mid + Vec3(0, radius * radius / std::max(height, 1e-3f), 0), color);
    Vec3 b[3] = {p0, p1, base};
    face(b, 3, Vec3(0, -1, 0), color);
  }
}

void MeshBuilder::cylinderX(const Vec3& center, float radius, float width, int sides, const Color& side,
                            const Color& cap) {
  sides = std::max(3, sides);
  float hx = width * 0.5f;
  for (int i = 0; i < sides; ++i) {
    float a0 = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = 2.0f * math::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    Vec3 d0(0, std::cos(a0), std::sin(a0)), d1(0, std::cos(a1), std::sin(a1));
    Vec3 q[4] = {center + Vec3(-hx, 0, 0) + d0 * radius, center + Vec3(hx, 0, 0) + d0 * radius,
                 center + Vec3(hx, 0, 0) + d1 * radius, center + Vec3(-hx, 0, 0) + d1 * radius};
    // The sum points at the middle of the facet; with at least three sides the two directions
    // never cancel.
    face(q, 4, d0 + d1, side);
    // Each step adds one slice of both end caps; face turns the winding for the opposite ends.
    for (int s = -1; s <= 1; s += 2) {
      Vec3 c = center + Vec3(static_cast<float>(s) * hx, 0, 0);
      Vec3 t[3] = {c, c + d0 * radius, c + d1 * radius};
      face(t, 3, Vec3(static_cast<float>(s), 0, 0), cap);
    }
  }
}

MeshPtr MeshBuilder::build(std::string name) {
  auto m = std::make_shared<Mesh>(std::move(mesh_));
  // A moved-from mesh has unspecified contents, so a new one lets the builder be used again.
  mesh_ = Mesh();
  m->name = std::move(name);
  m->recalculateBounds();
  m->markChanged();
  return m;
}

} // namespace engine
