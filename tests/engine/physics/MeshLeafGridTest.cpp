// Rays against triangle meshes give the same hits, bit for bit, whether the grid
// finds the triangles near them or Bullet's tree walk does.
#include "PhysicsFixture.h"

#include "engine/physics/internal/MeshLeafGridSwitch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace physics_test {
namespace {

/// y and z swapped: the same shape standing up, for a grid that spans other axes.
Vec3 stood(const Vec3& v, bool standing) { return standing ? Vec3(v.x, v.z, v.y) : v; }

/// Rolling ground of 0.5 m quads over x, z in [-10, 10], with a kerb running along
/// z = 2 and a wall standing across x = 6: flat, sloped and upright faces, shared
/// edges and vertices for rays to land on exactly.
MeshPtr terrainMesh(bool standing) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "terrain";
  constexpr int n = 40;
  auto height = [](int i, int k) {
    const float x = -10.0f + 0.5f * static_cast<float>(i), z = -10.0f + 0.5f * static_cast<float>(k);
    if (k == 24) return 0.3f; // the kerb
    return x < 0.0f ? 0.0f : 0.2f * std::sin(x) * std::cos(0.7f * z);
  };
  for (int k = 0; k <= n; ++k)
    for (int i = 0; i <= n; ++i)
      mesh->vertices.push_back(Vec3(-10.0f + 0.5f * static_cast<float>(i), height(i, k), -10.0f + 0.5f * static_cast<float>(k)));
  auto at = [](int i, int k) { return static_cast<std::uint32_t>(k * (n + 1) + i); };
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < n; ++i)
      mesh->indices.insert(mesh->indices.end(), {at(i, k), at(i + 1, k + 1), at(i, k + 1), at(i, k), at(i + 1, k), at(i + 1, k + 1)});
  const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
  for (float z : {-10.0f, 10.0f})
    for (float y : {-0.5f, 2.0f}) mesh->vertices.push_back(Vec3(6.0f, y, z));
  mesh->indices.insert(mesh->indices.end(), {base, base + 3, base + 1, base, base + 2, base + 3});
  if (standing) {
    for (Vec3& v : mesh->vertices) v = stood(v, true);
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) std::swap(mesh->indices[t + 1], mesh->indices[t + 2]);
  }
  return mesh;
}

struct Ray {
  Vec3 origin, direction;
  float length;
};

/// Short rays straight down (as wheels cast them), some on exact grid lines, and
/// longer rays at every angle, from above, below and the side.
std::vector<Ray> rays() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-11.0f, 11.0f), unit(-1.0f, 1.0f);
  std::vector<Ray> out;
  for (int i = 0; i < 1500; ++i) out.push_back({{across(random), 1.0f, across(random)}, {0, -1, 0}, 1.5f});
  for (int i = -20; i <= 20; ++i)
    for (float z : {-3.0f, 0.25f, 2.0f}) out.push_back({{0.5f * static_cast<float>(i), 1.0f, z}, {0, -1, 0}, 2.0f});
  for (int i = 0; i < 1500; ++i) {
    Vec3 d(unit(random), unit(random), unit(random));
    out.push_back({{across(random), 3.0f * unit(random), across(random)}, d, 1.0f + 12.0f * (unit(random) + 1.0f)});
  }
  return out;
}

struct Cast {
  std::vector<std::uint32_t> bits; // of every hit, or a marker for a miss
  int hits = 0;
};

/// Every ray on the terrain placed at a pose (turned, scaled, mirrored); the rays
/// go with the terrain.
Cast castAll(const Vec3& euler, const Vec3& scale, bool standing) {
  testing_support::TestWorld world;
  GameObject& terrain = world.createObject("Terrain");
  terrain.transform().setPosition(Vec3(0.3f, -0.2f, -0.1f));
  terrain.transform().setEulerAngles(euler);
  terrain.transform().setLocalScale(scale);
  terrain.addComponent<MeshCollider>().setMesh(terrainMesh(standing));
  PhysicsWorld& physics = world.module<PhysicsWorld>();
  const Transform& frame = terrain.transform();
  Cast cast;
  for (const Ray& r : rays()) {
    RaycastHit hit;
    const Vec3 origin = frame.transformPoint(stood(r.origin, standing));
    const Vec3 direction = frame.transformVector(stood(r.direction, standing));
    if (!physics.raycast(origin, direction, hit, r.length)) {
      cast.bits.push_back(0xffffffffu);
      continue;
    }
    ++cast.hits;
    for (float v : {hit.distance, hit.point.x, hit.point.y, hit.point.z, hit.normal.x, hit.normal.y, hit.normal.z})
      cast.bits.push_back(std::bit_cast<std::uint32_t>(v));
    cast.bits.push_back(static_cast<std::uint32_t>(hit.triangleIndex));
  }
  return cast;
}

TEST(MeshLeafGrid, RaysHitTheSameTrianglesAtTheSameDistancesAsBulletsWalk) {
  struct Pose {
    Vec3 euler, scale;
    bool standing;
  };
  const Pose poses[] = {
      {{0, 0, 0}, {1, 1, 1}, false},        // as built
      {{3, 40, -2}, {1.3f, 1, 0.8f}, false}, // turned, tilted and stretched
      {{0, -75, 0}, {-1, 1, 1}, false},      // mirrored
      {{0, 20, 0}, {1, 1, 1}, true},         // built standing: the grid spans x and y
  };
  for (const Pose& pose : poses) {
    const long before = physics_detail::meshLeafGridRays();
    const Cast grid = castAll(pose.euler, pose.scale, pose.standing);
    EXPECT_GT(physics_detail::meshLeafGridRays() - before, 1000) << "the grid answered the short rays";
    physics_detail::setMeshLeafGrid(false);
    const Cast walk = castAll(pose.euler, pose.scale, pose.standing);
    physics_detail::setMeshLeafGrid(true);
    EXPECT_GT(walk.hits, 1000) << "most rays hit something";
    EXPECT_TRUE(grid.bits == walk.bits) << "pose " << pose.euler.x << ", " << pose.euler.y << ", " << pose.euler.z;
  }
}

/// Bullet accepts a hit a little outside a triangle's edge, the more the larger the
/// triangle (a few centimetres on one 1 km across), unless the tree's box around it
/// keeps the ray away first. Slanted rays crossing the plane 3 cm off its edge hit
/// nothing in Bullet's walk, and nothing through the grid.
TEST(MeshLeafGrid, RaysJustOffAHugeTriangleMissAsTheyDoInBulletsWalk) {
  auto cast = [] {
    testing_support::TestWorld world;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "huge";
    // A small far triangle widens the mesh's box, so no ray is cut off before the tree.
    mesh->vertices = {{0, 0, 0}, {1000, 0, 0}, {0, 0, 1000}, {-10, 0, 0}, {-9, 0, 0}, {-10, 0, 1}};
    mesh->indices = {0, 1, 2, 3, 4, 5};
    world.createObject("Huge").addComponent<MeshCollider>().setMesh(mesh);
    std::vector<std::uint32_t> bits;
    for (float z = 10.0f; z < 900.0f; z += 10.0f)
      for (float x : {-0.03f, 0.01f}) {
        RaycastHit hit;
        const bool found = world.module<PhysicsWorld>().raycast(Vec3(x - 0.5f, 1, z), Vec3(1, -2, 0), hit, 3.0f);
        bits.push_back(found ? std::bit_cast<std::uint32_t>(hit.distance) : 0xffffffffu);
      }
    return bits;
  };
  const std::vector<std::uint32_t> grid = cast();
  physics_detail::setMeshLeafGrid(false);
  const std::vector<std::uint32_t> walk = cast();
  physics_detail::setMeshLeafGrid(true);
  EXPECT_TRUE(grid == walk);
  EXPECT_EQ(std::count(walk.begin(), walk.end(), 0xffffffffu), 89) << "the rays off the edge miss, the others hit";
}

} // namespace
} // namespace physics_test
