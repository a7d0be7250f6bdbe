#pragma once
// A triangle mesh (static ground, walls, road pieces) or the convex hull of its
// vertices (for moving bodies). The mesh is taken from the object's MeshFilter
// unless one is set. A mirrored object (a negative scale axis) collides where its
// mirror image lies, with outward normals. Rays hit the front faces of a triangle
// mesh only (see Mesh for the winding); contacts see both sides, and see the
// triangles 5 mm thick. Editing a mesh in place takes effect at the next step
// once markChanged() was called.
#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshColliderSettings {
  friend class MeshCollider;
  friend struct physics_detail::Impl;
  MeshPtr mesh_;
  bool convex_ = false;
};

class MeshCollider : public WithSettings<Collider, MeshColliderSettings> {
public:
  MeshCollider() : WithSettings(ColliderKind::mesh) {}

  /// The mesh set here, else the MeshFilter's, read when the shape is built (the
  /// next query or step after joining or setMesh).
  const MeshPtr& mesh() const { return mesh_; }
  /// Setting the same mesh again after editing it rebuilds the shape.
  void setMesh(MeshPtr mesh);
  /// Convex: the hull of the vertices; needed for meshes on moving bodies.
  bool convex() const { return convex_; }
  void setConvex(bool convex);

  /// The mesh in use: the one set, else the MeshFilter's.
  MeshPtr resolvedMesh() const;
};

} // namespace engine
