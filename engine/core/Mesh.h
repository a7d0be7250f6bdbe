#pragma once
// Triangle meshes as plain CPU data. Renderers upload them; colliders and the road
// read their vertices. A mesh is an asset shared by every object that shows it, so
// holders keep it by shared pointer.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Winding: the outward (front) normal of triangle (a, b, c) is (c - a) x (b - a).
/// Seen from outside with x right and y up on the screen and z going into it, the
/// corners then run counter-clockwise: a = 0, b = +x, c = +y faces -z, towards a
/// viewer looking along +z. The renderer culls the other side.
class Mesh {
public:
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;  // per vertex; empty until set or recalculated
  std::vector<Vec4> colors;   // per vertex, linear RGBA; empty means white
  std::vector<Vec2> uvs;      // per vertex; may be empty
  std::vector<std::uint32_t> indices; // three per triangle
  Bounds bounds;

  std::size_t triangleCount() const { return indices.size() / 3; }
  void recalculateBounds();
  /// Area-weighted vertex normals from the triangles.
  void recalculateNormals();
  /// Call after editing the arrays, so renderers upload the new data.
  void markChanged() {
    ++version_;
    ++changes_;
  }
  std::uint64_t version() const { return version_; }
  /// Grows whenever any mesh is marked changed; lets followers (physics) skip looking.
  static std::uint64_t changesAnywhere() { return changes_; }

private:
  std::uint64_t version_ = 1;
  inline static std::uint64_t changes_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

struct MeshFilterSettings {
  MeshPtr mesh;
};

/// Holds the mesh of an object, for its renderer and its mesh collider.
class MeshFilter : public WithSettings<Component, MeshFilterSettings> {};

} // namespace engine
