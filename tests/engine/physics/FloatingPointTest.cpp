// Debug builds trap invalid floating-point operations: the physics must not raise any.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include "PhysicsFixture.h"

#include "engine/core/Assert.h"

#include <cfenv>
#include <memory>

namespace physics_test {
namespace {

using FloatingPoint = PhysicsFixture;

// Turns the traps on for one scope. The destructor runs however the test ends, so later tests in
// the same process do not inherit them.
struct Traps {
  Traps() { enableFloatingPointTraps(); }
  ~Traps() {
#if defined(__GLIBC__) && defined(FE_INVALID)
    // Clears the two exceptions through a glibc extension; where the condition above is false the
    // destructor does nothing.
    fedisableexcept(FE_INVALID | FE_DIVBYZERO);
#endif
  }
};

TEST_F(FloatingPoint, ASceneOfEveryShapeRunsUnderTraps) {
  Traps traps;
  auto ramp = std::make_shared<Mesh>();
  ramp->vertices = {{-5, 0.5f, 0}, {5, 0.5f, 0}, {5, 2, 10}, {-5, 2, 10}};
  ramp->indices = {0, 2, 1, 0, 3, 2};
  GameObject& r = world.createObject("Ramp");
  // The negative x scale mirrors the ramp, which reverses the winding of its triangles.
  r.transform().setLocalScale(Vec3(-1, 1, 1));
  r.addComponent<MeshCollider>().setMesh(ramp);
  GameObject& wall = box("Wall", Vec3(0, 1, 30), Vec3(10, 4, 0.3f));
  wall.addComponent<ContactLog>();
  GameObject& car = box("Car", Vec3(0, 3, 2), Vec3(1.8f, 1.2f, 4.5f), 1200.0f);
  auto& body = *car.getComponent<RigidBody>();
  // At 60 m/s the car covers 1 m a step, over three times the wall's 0.3 m thickness, so checking
  // only the end of each step could miss the wall.
  body.setCollisionDetection(CollisionDetection::continuous);
  body.setVelocity(Vec3(0, 0, 60));
  GameObject& ball = world.createObject("Ball");
  ball.transform().setPosition(Vec3(3, 5, 0));
  ball.addComponent<SphereCollider>();
  ball.addComponent<RigidBody>();
  GameObject& pill = world.createObject("Pill");
  pill.transform().setPosition(Vec3(-3, 5, 0));
  pill.addComponent<CapsuleCollider>().setHeight(0.5f); // shorter than its width: a ball
  pill.addComponent<RigidBody>().addTorque(Vec3(0, 5, 0), ForceMode::acceleration);
  auto hull = std::make_shared<Mesh>();
  // Bits 0, 1 and 2 of i choose the sign of x, y and z: i = 5 gives (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i) hull->vertices.push_back(Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
  hull->indices = {0, 1, 2};
  GameObject& rock = world.createObject("Rock");
  rock.transform().setPosition(Vec3(6, 5, 5));
  auto& rockCollider = rock.addComponent<MeshCollider>();
  rockCollider.setMesh(hull);
  rockCollider.setConvex(true);
  rock.addComponent<RigidBody>();
  GameObject& zone = box("Zone", Vec3(0, 1, 15), Vec3(10, 3, 1));
  zone.getComponent<BoxCollider>()->setTrigger(true);
  std::vector<RaycastHit> hits;
  for (int i = 0; i < 120; ++i) {
    steps(1);
    // Rays along axes (zero components), from inside shapes, of zero length and direction.
    physics.raycast(car.transform().position(), Vec3(0, -1, 0));
    physics.raycastAll(Vec3(0, 10, 5), Vec3(0, -1, 0), hits);
    physics.raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), 0.0f);
    physics.raycast(Vec3(0, 1, 0), Vec3(0.0f), 10.0f);
    body.pointVelocity(car.transform().position() + Vec3(1, 0, 0));
  }
  // z = 30 is the wall's centre plane. Without the wall, 120 steps at about 1 m each would carry
  // the car far past it.
  EXPECT_LT(car.transform().position().z, 30.0f);
}

} // namespace
} // namespace physics_test
