// Several rays in one query give each the hit a raycast of its own gives it.
#include "PhysicsFixture.h"

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace physics_test {
namespace {

using RaycastEach = PhysicsFixture;

std::vector<std::uint32_t> bitsOf(bool found, const RaycastHit& hit) {
  if (!found) return {0xffffffffu};
  std::vector<std::uint32_t> out;
  for (float v : {hit.distance, hit.point.x, hit.point.y, hit.point.z, hit.normal.x, hit.normal.y, hit.normal.z})
    out.push_back(std::bit_cast<std::uint32_t>(v));
  out.push_back(static_cast<std::uint32_t>(hit.triangleIndex));
  out.push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hit.collider.get())));
  return out;
}

TEST_F(RaycastEach, EveryRayGetsTheHitItsOwnRaycastGets) {
  // Crates, balls and a ramp on the ground, two crates exactly in one place (a tie
  // the first one met wins), a body, a trigger and a crate on a layer the rays skip.
  for (int i = 0; i < 12; ++i)
    box("Crate", Vec3(-6.0f + static_cast<float>(i), 0.5f + 0.1f * static_cast<float>(i % 3), (i % 4) - 1.5f), Vec3(0.8f));
  box("Twin A", Vec3(2, 0.5f, 3), Vec3(1));
  box("Twin B", Vec3(2, 0.5f, 3), Vec3(1));
  box("Body", Vec3(-2, 2, 3), Vec3(1, 0.5f, 2), 100.0f);
  // A floating body by the twins, on a layer they do not push: the rays meet the
  // broadphase's moving set too.
  physics.layers().setCollide(8, 0, false);
  GameObject& ghost = box("Ghost", Vec3(2, 0.5f, 3), Vec3(1), 10.0f);
  ghost.setLayer(8);
  ghost.getComponent<RigidBody>()->setUseGravity(false);
  GameObject& zone = box("Zone", Vec3(0, 1, -3), Vec3(3));
  zone.getComponent<BoxCollider>()->setTrigger(true);
  GameObject& skipped = box("Skipped", Vec3(4, 0.5f, -3), Vec3(1));
  skipped.setLayer(7);
  for (int i = 0; i < 5; ++i) {
    GameObject& ball = world.createObject("Ball");
    ball.transform().setPosition(Vec3(-4.0f + 2.0f * static_cast<float>(i), 0.4f, 5));
    ball.addComponent<SphereCollider>().setRadius(0.4f);
  }
  auto ramp = std::make_shared<Mesh>();
  ramp->vertices = {{1, 0.5f, -1}, {3, 1.5f, -1}, {3, 1.5f, 1}, {1, 0.5f, 1}};
  ramp->indices = {0, 2, 3, 0, 1, 2};
  world.createObject("Ramp").addComponent<MeshCollider>().setMesh(ramp);
  steps(1);

  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(-7.0f, 7.0f), unit(-1.0f, 1.0f);
  const LayerMask mask = LayerMask::of(0) | LayerMask::of(8);
  for (std::size_t count : {1u, 4u, 7u, 32u})
    for (int round = 0; round < 40; ++round) {
      std::vector<Vec3> origins, directions;
      for (std::size_t r = 0; r < count; ++r) {
        const bool down = r % 2 == 0; // wheel-like rays straight down, and rays every way
        origins.push_back(Vec3(across(random), down ? 3.0f : 1.5f + unit(random), across(random)));
        directions.push_back(down ? Vec3(0, -1, 0) : Vec3(unit(random), unit(random), unit(random)));
      }
      if (round == 0) origins[0] = Vec3(2, 3, 3); // onto the twins
      std::vector<RaycastHit> hits(count);
      const std::uint32_t found = physics.raycastEach(origins, directions, hits, 6.0f, mask);
      for (std::size_t r = 0; r < count; ++r) {
        RaycastHit alone;
        const bool own = physics.raycast(origins[r], directions[r], alone, 6.0f, mask);
        ASSERT_EQ(bitsOf((found >> r) & 1u, hits[r]), bitsOf(own, alone)) << count << " rays, ray " << r;
      }
    }
  // A ray that cannot be cast (no direction) finds nothing and leaves the others be.
  const std::array<Vec3, 2> origins{Vec3(2, 3, 3), Vec3(2, 3, 3)}, directions{Vec3(0), Vec3(0, -1, 0)};
  std::array<RaycastHit, 2> hits;
  EXPECT_EQ(physics.raycastEach(origins, directions, hits, 6.0f, mask), 2u);
  RaycastHit alone;
  ASSERT_TRUE(physics.raycast(origins[1], directions[1], alone, 6.0f, mask));
  EXPECT_EQ(hits[1].collider.get(), alone.collider.get());
  EXPECT_EQ(hits[0].collider.get(), nullptr);
}

} // namespace
} // namespace physics_test
