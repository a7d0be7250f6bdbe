// Contacts of convex bodies with triangle meshes come out the same whether or not
// the triangles a body cannot touch are skipped before Bullet's search, and the
// search itself when no triangle comes near the body's box.
#include "PhysicsFixture.h"

#include "engine/physics/internal/MeshContactCulling.h"
#include "engine/physics/internal/MeshLeafGridSwitch.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace physics_test {
namespace {

/// A floor of 1 m quads over x, z in [-6, 6], dipping into a trough along z, and a
/// wall across its far end: flat faces, slopes and a corner to rest, slide and lean on.
MeshPtr valleyMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "valley";
  auto height = [](int x) { return x < -2 ? 0.25f * static_cast<float>(-2 - x) : 0.0f; };
  for (int z = -6; z <= 6; ++z)
    for (int x = -6; x <= 6; ++x) mesh->vertices.push_back(Vec3(x, height(x), z));
  auto at = [](int x, int z) { return static_cast<std::uint32_t>((z + 6) * 13 + (x + 6)); };
  for (int z = -6; z < 6; ++z)
    for (int x = -6; x < 6; ++x)
      mesh->indices.insert(mesh->indices.end(),
                           {at(x, z), at(x + 1, z + 1), at(x, z + 1), at(x, z), at(x + 1, z), at(x + 1, z + 1)});
  const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
  for (float x : {-6.0f, 6.0f})
    for (float y : {0.0f, 3.0f}) mesh->vertices.push_back(Vec3(x, y, 5.0f));
  mesh->indices.insert(mesh->indices.end(), {base, base + 3, base + 1, base, base + 2, base + 3});
  return mesh;
}

/// Bodies of every convex kind dropped, tilted and thrown into the valley.
struct ValleyRun {
  testing_support::TestWorld world;
  std::vector<GameObject*> bodies;

  ValleyRun() {
    GameObject& valley = world.createObject("Valley");
    valley.addComponent<MeshCollider>().setMesh(valleyMesh());
    auto body = [&](const char* name, const Vec3& at, const Vec3& euler, const Vec3& velocity) -> GameObject& {
      GameObject& o = world.createObject(name);
      o.transform().setPosition(at);
      o.transform().setEulerAngles(euler);
      auto& rb = o.addComponent<RigidBody>();
      rb.setMass(10.0f);
      rb.setVelocity(velocity);
      bodies.push_back(&o);
      return o;
    };
    body("Box", {0, 1, 0}, {10, 30, 5}, {2, 0, 3}).addComponent<BoxCollider>().setSize(Vec3(1.6f, 1.0f, 4.0f));
    body("Ball", {-4, 2, -3}, {0, 0, 0}, {-1, 0, 0}).addComponent<SphereCollider>().setRadius(0.4f);
    auto& capsule = body("Capsule", {3, 0.8f, -2}, {0, 45, 80}, {0, 0, 4}).addComponent<CapsuleCollider>();
    capsule.setRadius(0.5f);
    capsule.setHeight(2.0f);
    auto cube = std::make_shared<Mesh>();
    cube->vertices = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                      {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
    cube->indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1, 3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    auto& hull = body("Hull", {-1, 3, 3}, {20, 0, 40}, {0, -2, 1}).addComponent<MeshCollider>();
    hull.setMesh(cube);
    hull.setConvex(true);
  }
  physics_detail::MeshContactCulling& culling() {
    return physics_detail::meshContactCulling(world.module<PhysicsWorld>());
  }
  /// The hash of the bodies' poses after three seconds.
  std::uint64_t run() {
    for (int i = 0; i < 180; ++i) world.frame(1.0f / 60.0f);
    std::uint64_t h = 1469598103934665603ull;
    for (GameObject* o : bodies) {
      const Vec3 p = o->transform().position();
      const Quat q = o->transform().rotation();
      for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h = (h ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull;
      EXPECT_GT(p.y, -0.5f) << o->name() << " stays on the mesh";
    }
    return h;
  }
};

TEST(MeshContacts, SkippingTrianglesOutOfReachChangesNoContact) {
  // Two worlds at once: switching one off leaves the other skipping.
  ValleyRun skipping, searchingAll;
  searchingAll.culling().on = false;
  const long clearBefore = physics_detail::meshLeafGridClearBoxes();
  const std::uint64_t skipped = skipping.run();
  EXPECT_GT(physics_detail::meshLeafGridClearBoxes(), clearBefore) << "and bodies clear of every triangle";
  const long clearAfterSkipping = physics_detail::meshLeafGridClearBoxes();
  const std::uint64_t searched = searchingAll.run();
  EXPECT_EQ(physics_detail::meshLeafGridClearBoxes(), clearAfterSkipping) << "a world without the skipping searches all";
  EXPECT_GT(skipping.culling().culled, 0) << "the test had triangles to skip";
  EXPECT_EQ(searchingAll.culling().culled, 0);
  EXPECT_EQ(skipped, searched);
}

} // namespace
} // namespace physics_test
