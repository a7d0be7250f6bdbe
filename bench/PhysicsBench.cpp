// Physics costs: ray casts against a road-like mesh (against a brute-force loop
// over the same triangles), and one step of a car on a road of 30 pieces
// (against the same scene in Bullet directly, and an empty world).
#include "BenchWorld.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
using namespace engine;

/// A bumpy road strip 10 m wide and `length` long: columns x rows quads, two triangles each.
MeshPtr roadMesh(int columns, int rows, float length) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "road";
  // Both loops run to their upper bound inclusive, because a strip of quads needs one more row and
  // column of vertices than of quads: 10 x 100 quads take 11 x 101 = 1,111 vertices.
  for (int z = 0; z <= rows; ++z)
    for (int x = 0; x <= columns; ++x) {
      float px = -5.0f + 10.0f * static_cast<float>(x) / static_cast<float>(columns);
      float pz = length * static_cast<float>(z) / static_cast<float>(rows);
      // The height stays within 0.15 + 0.02 * 5 = 0.25 of zero, and the ray cases rely on that for
      // their reach.
      float py = 0.15f * std::sin(pz * 0.3f) * std::cos(px * 0.5f) + 0.02f * px; // crown and bumps
      mesh->vertices.push_back(Vec3(px, py, pz));
    }
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (int z = 0; z < rows; ++z)
    for (int x = 0; x < columns; ++x) {
      // Vertices are stored row by row, so the next row starts one stride later. With 10 columns,
      // the quad at x = 2, z = 1 has a = 13, b = 14, c = 24, d = 25 and gives the triangles 13,
      // 25, 24 and 13, 14, 25.
      std::uint32_t a = static_cast<std::uint32_t>(z) * stride + static_cast<std::uint32_t>(x);
      std::uint32_t b = a + 1, c = a + stride, d = c + 1;
      mesh->indices.insert(mesh->indices.end(), {a, d, c, a, b, d}); // outward up
    }
  return mesh;
}

/// Ray origins above the road, spread over it.
std::vector<Vec3> rayOrigins(float length) {
  std::vector<Vec3> origins;
  for (int i = 0; i < 256; ++i) {
    float t = static_cast<float>(i) / 256.0f;
    // The fraction of t * 7.3 sweeps x across the road about seven times while z runs its length
    // once, keeping x between -4.5 and 4.5, inside the 5 m edges. For i = 64, t is 0.25, the
    // fraction 0.825, x = 2.925, and z = 25 on a 100 m road.
    origins.push_back(Vec3(-4.5f + 9.0f * std::fmod(t * 7.3f, 1.0f), 1.0f, length * t));
  }
  return origins;
}

constexpr int kRoadColumns = 10, kRoadRows = 100; // 2,000 triangles
constexpr float kRoadLength = 100.0f;

void BM_PhysicsRaycast_Road2000Triangles(benchmark::State& state) {
  bench_support::ServicedWorld world;
  GameObject& road = world.createObject("Road");
  road.addComponent<MeshCollider>().setMesh(roadMesh(kRoadColumns, kRoadRows, kRoadLength));
  PhysicsWorld& physics = world.module<PhysicsWorld>();
  std::vector<Vec3> origins = rayOrigins(kRoadLength);
  std::size_t i = 0;
  benchmark::IterationCount hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    // The mask wraps the index over the 256 origins, which works because 256 is a power of two.
    // Rays start at height 1 and the surface lies within 0.25 of zero, so a hit comes 0.75 to 1.25
    // down, well inside the reach of 2.
    hits += physics.raycast(origins[i++ & 255], Vec3(0, -1, 0), hit, 2.0f);
    benchmark::DoNotOptimize(hit);
  }
  // Each ray must count exactly one hit; a miss would make the timing describe a different query,
  // so the case reports an error instead.
  if (hits != state.iterations()) state.SkipWithError("a ray missed the road");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsRaycast_Road2000Triangles);

/// Baseline: the nearest hit by testing every triangle (Möller-Trumbore).
void BM_BruteForceRaycast_Road2000Triangles(benchmark::State& state) {
  MeshPtr mesh = roadMesh(kRoadColumns, kRoadRows, kRoadLength);
  std::vector<Vec3> origins = rayOrigins(kRoadLength);
  const Vec3 dir(0, -1, 0);
  std::size_t i = 0;
  benchmark::IterationCount hits = 0;
  for (auto _ : state) {
    const Vec3& o = origins[i++ & 255];
    // Starts at the same reach as the ray cast it is compared with, then shrinks to the nearest
    // hit so far.
    float best = 2.0f;
    bool found = false;
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
      const Vec3& a = mesh->vertices[mesh->indices[t]];
      Vec3 e1 = mesh->vertices[mesh->indices[t + 1]] - a, e2 = mesh->vertices[mesh->indices[t + 2]] - a;
      Vec3 p = glm::cross(dir, e2);
      float det = glm::dot(e1, p);
      // A determinant near zero means the ray runs parallel to the triangle, and dividing by it
      // would blow up. Taking the absolute value lets both windings count as hits.
      if (std::fabs(det) < 1e-9f) continue;
      float inv = 1.0f / det;
      Vec3 s = o - a;
      float u = glm::dot(s, p) * inv;
      if (u < 0.0f || u > 1.0f) continue;
      Vec3 q = glm::cross(s, e1);
      float v = glm::dot(dir, q) * inv;
      // u and v are the hit's barycentric weights for the second and third corners. Exact zeros
      // pass, so a ray on a shared edge is not rejected for that.
      if (v < 0.0f || u + v > 1.0f) continue;
      float d = glm::dot(e2, q) * inv;
      if (d >= 0.0f && d < best) {
        best = d;
        found = true;
      }
    }
    hits += found;
    benchmark::DoNotOptimize(best);
  }
  if (hits != state.iterations()) state.SkipWithError("a ray missed the road");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BruteForceRaycast_Road2000Triangles);

void BM_PhysicsRaycastAll_Road2000Triangles(benchmark::State& state) {
  bench_support::ServicedWorld world;
  world.createObject("Road").addComponent<MeshCollider>().setMesh(roadMesh(kRoadColumns, kRoadRows, kRoadLength));
  PhysicsWorld& physics = world.module<PhysicsWorld>();
  std::vector<Vec3> origins = rayOrigins(kRoadLength);
  // Kept outside the loop so that its storage can carry over from one query to the next.
  std::vector<RaycastHit> hits;
  std::size_t i = 0;
  for (auto _ : state) {
    physics.raycastAll(origins[i++ & 255], Vec3(0, -1, 0), hits, 10.0f);
    benchmark::DoNotOptimize(hits.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsRaycastAll_Road2000Triangles);

// ------------------------------------------------------------------ stepping

constexpr int kPieces = 30;
constexpr float kPieceLength = 20.0f;
constexpr int kPieceRows = 20; // 10 x 20 quads: 400 triangles a piece

/// One car-sized body sliding along the road at 30 m/s, as the drivetrain keeps it.
struct CarScene {
  bench_support::ServicedWorld world;
  // Initialised from world, so it must stay declared after it.
  PhysicsWorld& physics = world.module<PhysicsWorld>();
  RigidBody* body = nullptr;

  explicit CarScene(bool withRoad, CollisionDetection mode) {
    if (withRoad) {
      // One mesh serves all the pieces, set end to end every 20 m to make a 600 m road.
      MeshPtr piece = roadMesh(10, kPieceRows, kPieceLength);
      for (int i = 0; i < kPieces; ++i) {
        GameObject& p = world.createObject("Piece");
        p.transform().setPosition(Vec3(0, 0, kPieceLength * static_cast<float>(i)));
        p.addComponent<MeshCollider>().setMesh(piece);
      }
    }
    GameObject& car = world.createObject("Car");
    car.transform().setPosition(Vec3(0, 0.75f, 5));
    car.addComponent<BoxCollider>().setSize(Vec3(1.8f, 1.2f, 4.5f));
    for (float z : {1.4f, -1.4f}) {
      GameObject& stop = world.createObject("BumpStop", &car.transform());
      stop.transform().setLocalPosition(Vec3(0, -0.2f, z));
      auto& capsule = stop.addComponent<CapsuleCollider>();
      capsule.setRadius(0.3f);
      capsule.setHeight(1.6f);
      capsule.setDirection(CapsuleCollider::Axis::x);
    }
    body = &car.addComponent<RigidBody>();
    body->setMass(1200);
    body->setCollisionDetection(mode);
    // Lets the car drop onto the road and settle before any timing starts.
    for (int i = 0; i < 60; ++i) step();
  }
  void step() {
    Vec3 v = body->velocity();
    // Sideways and forward speed are forced anew each step, while the vertical speed is left to
    // gravity and contacts.
    body->setVelocity(Vec3(0, v.y, 30));
    // Past z = 580, 20 m before the road ends, the car goes back to its starting place, so any
    // number of iterations stays on the road.
    if (body->transform().position().z > kPieceLength * kPieces - 20.0f)
      body->transform().setPosition(Vec3(0, 0.75f, 5));
    physics.stepSimulation(Time::kFixedDeltaTime);
    physics.dispatchStepEvents();
  }
};

void BM_PhysicsStep_CarOn30RoadPieces(benchmark::State& state) {
  CarScene scene(true, state.range(0) ? CollisionDetection::continuous : CollisionDetection::discrete);
  for (auto _ : state) scene.step();
  state.SetLabel(state.range(0) ? "continuous" : "discrete");
}
BENCHMARK(BM_PhysicsStep_CarOn30RoadPieces)->Arg(0)->Arg(1);

// With no road to touch, this shows what a step costs for the moving body alone, for comparison
// with the road case.
void BM_PhysicsStep_CarInEmptyWorld(benchmark::State& state) {
  CarScene scene(false, CollisionDetection::discrete);
  for (auto _ : state) scene.step();
}
BENCHMARK(BM_PhysicsStep_CarInEmptyWorld);

/// Baseline: the same road and car in Bullet itself, without our layer.
void BM_BulletStep_CarOn30RoadPieces(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &config);
  dynamics.setGravity(btVector3(0, -9.81f, 0));
  MeshPtr piece = roadMesh(10, kPieceRows, kPieceLength);
  // Swaps the last two corners of each triangle, since Bullet takes its normal from the right-hand
  // rule: a, d, c would face down, and a, c, d faces up.
  std::vector<int> indices;
  for (std::size_t t = 0; t < piece->indices.size(); t += 3)
    indices.insert(indices.end(), {static_cast<int>(piece->indices[t]), static_cast<int>(piece->indices[t + 2]),
                                   static_cast<int>(piece->indices[t + 1])});
  // Bullet keeps pointers to these indices and vertices rather than copying them, so both must
  // outlive the shape.
  btTriangleIndexVertexArray array(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                   static_cast<int>(piece->vertices.size()), &piece->vertices[0].x, sizeof(Vec3));
  btBvhTriangleMeshShape roadShape(&array, true);
  std::vector<std::unique_ptr<btCollisionObject>> pieces;
  for (int i = 0; i < kPieces; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&roadShape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, kPieceLength * static_cast<float>(i))));
    // The mask leaves out the static group, so road pieces are never paired with one another.
    dynamics.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    pieces.push_back(std::move(o));
  }
  btCompoundShape carShape;
  // Bullet takes half extents, so this is the same 1.8 x 1.2 x 4.5 box as in CarScene.
  btBoxShape box(btVector3(0.9f, 0.6f, 2.25f));
  // The second figure is the length between the cap centres: 1.0 + 2 * 0.3 gives the 1.6 total
  // height set in CarScene.
  btCapsuleShapeX capsule(0.3f, 1.0f);
  carShape.addChildShape(btTransform::getIdentity(), &box);
  carShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.2f, 1.4f)), &capsule);
  carShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.2f, -1.4f)), &capsule);
  btVector3 inertia;
  carShape.calculateLocalInertia(1200, inertia);
  btRigidBody car(btRigidBody::btRigidBodyConstructionInfo(1200, nullptr, &carShape, inertia));
  car.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.75f, 5)));
  // Keeps Bullet from putting the body to sleep, which would make steps look cheaper than they
  // are.
  car.setActivationState(DISABLE_DEACTIVATION);
  dynamics.addRigidBody(&car);
  auto step = [&] {
    btVector3 v = car.getLinearVelocity();
    car.setLinearVelocity(btVector3(0, v.y(), 30));
    if (car.getWorldTransform().getOrigin().z() > kPieceLength * kPieces - 20.0f)
      car.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.75f, 5)));
    // Zero substeps makes Bullet advance by exactly the time given, in one step, with no
    // accumulator or interpolation.
    dynamics.stepSimulation(Time::kFixedDeltaTime, 0, Time::kFixedDeltaTime);
  };
  for (int i = 0; i < 60; ++i) step();
  for (auto _ : state) step();
  // The car and the pieces are declared after the dynamics world and so are destroyed before it;
  // removing them first keeps it from holding dangling pointers.
  dynamics.removeRigidBody(&car);
  for (auto& o : pieces) dynamics.removeCollisionObject(o.get());
}
BENCHMARK(BM_BulletStep_CarOn30RoadPieces);

} // namespace
