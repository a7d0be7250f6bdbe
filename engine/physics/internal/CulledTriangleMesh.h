#pragma once
// Private to engine/physics: a triangle mesh shape that spares the narrow phase
// the triangles a convex shape cannot touch. Bullet hands every triangle whose box
// meets the convex's box to a full closest-point search (a capsule lying along a
// road face makes that search slow), though a body tilted over a road lies clear of
// most of them. A triangle whose plane keeps the convex itself farther off than the
// contact's breaking distance could never yield a contact point, so it is skipped
// before the search: the contacts are exactly the ones Bullet finds without it.
#include "engine/physics/internal/MeshContactCulling.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

namespace engine::physics_detail {

class MeshLeafGrid;

/// A world's dispatcher, with that world's culling switch: the contact search
/// reads it from the dispatcher that runs it.
class CullingDispatcher : public btCollisionDispatcher {
public:
  using btCollisionDispatcher::btCollisionDispatcher;
  MeshContactCulling culling;
};

class CulledTriangleMesh : public btBvhTriangleMeshShape {
public:
  using btBvhTriangleMeshShape::btBvhTriangleMeshShape;
  /// The grid over this shape's tree, if any: a convex whose box no triangle comes
  /// near skips Bullet's search altogether (it would find nothing).
  const MeshLeafGrid* grid = nullptr;
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;

  /// Makes the dispatcher's convex-against-mesh contacts tell these meshes which
  /// convex asks (the algorithm Bullet uses, with that one addition).
  static void registerWith(CullingDispatcher& dispatcher);
};

} // namespace engine::physics_detail
