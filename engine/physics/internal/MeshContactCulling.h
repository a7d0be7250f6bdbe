#pragma once
// Private to engine/physics (and its tests): the switch of CulledTriangleMesh's
// test in one physics world, to compare runs with and without it, and what it
// skipped there. No Bullet here.
namespace engine {
class PhysicsWorld;
}

namespace engine::physics_detail {

struct MeshContactCulling {
  /// On by default.
  bool on = true;
  /// Triangles the contact search skipped in this world.
  long culled = 0;
};

MeshContactCulling& meshContactCulling(PhysicsWorld& world);

} // namespace engine::physics_detail
