#pragma once
// Builds flat-shaded low-poly meshes face by face: every face gets its own
// vertices, its own normal and one colour. A face shows towards the outward
// normal of its corners a, b, c, which is (c - a) x (b - a) (see Mesh): seen
// from the side it shows, its corners run counter-clockwise.
#include "engine/core/Mesh.h"
#include "engine/render/Color.h"

#include <string>

namespace engine {

class MeshBuilder {
public:
  void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color);
  /// Corners in order around the face.
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color);
  /// A box; `top` colours the face facing +y, `color` the others.
  void box(const Vec3& center, const Vec3& size, const Color& color, const Quat& rotation = Quat(1, 0, 0, 0));
  void box(const Vec3& center, const Vec3& size, const Color& color, const Color& top,
           const Quat& rotation = Quat(1, 0, 0, 0));
  /// A ramp rising along +z from height 0 at z = -size.z/2 to size.y at +size.z/2.
  void wedge(const Vec3& center, const Vec3& size, const Color& color, const Quat& rotation = Quat(1, 0, 0, 0));
  /// An upright cone (or pyramid) with `sides` faces standing on `base`.
  void cone(const Vec3& base, float radius, float height, int sides, const Color& color);
  /// A cylinder along the local x axis (wheels), centred on `center`.
  void cylinderX(const Vec3& center, float radius, float width, int sides, const Color& side, const Color& cap);

  std::size_t triangleCount() const { return mesh_.indices.size() / 3; }
  /// The mesh so far, with its bounds; the builder starts again empty.
  MeshPtr build(std::string name);

private:
  /// Adds a face with corners in either order, turned to show towards `outward`.
  void face(const Vec3* corners, int count, const Vec3& outward, const Color& color);
  Mesh mesh_;
};

} // namespace engine
