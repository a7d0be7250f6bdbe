// Bodies under gravity, forces, drag and the kinematic switch; ground contact.
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "support/AssertThrows.h"

#include <cmath>
#include <limits>

namespace physics_test {
namespace {

using Physics = PhysicsFixture;

// Sixty steps of 1/60 s make one second. Starting at 100 m keeps the ball clear of the ground,
// which would otherwise change its speed.
TEST_F(Physics, FreeFallOverOneSecondMatchesGravity) {
  GameObject& ball = world.createObject("Ball");
  ball.transform().setPosition(Vec3(0, 100, 0));
  ball.addComponent<SphereCollider>();
  auto& body = ball.addComponent<RigidBody>();
  steps(60);
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(body.velocity().x, 0.0f, 1e-6f);
  // One-step integration lands between the exact fall and one step's worth more.
  float fallen = 100.0f - ball.transform().position().y;
  // Updating the speed before the position gives 9.81 * (1 + 2 + ... + 60) / 3600 = 4.987 m. The
  // exact fall is 4.905 m and the upper bound 5.069 m, so the result sits about halfway between
  // them.
  EXPECT_GE(fallen, 0.5f * 9.81f - 1e-3f);
  EXPECT_LE(fallen, 0.5f * 9.81f + 9.81f * kDt);
}

// With gravity on, the box would drop about 1.2 m in these 30 steps.
TEST_F(Physics, GravityCanBeSwitchedOffPerBody) {
  GameObject& a = box("Floating", Vec3(0, 10, 0), Vec3(1), 1.0f);
  a.getComponent<RigidBody>()->setUseGravity(false);
  steps(30);
  EXPECT_FLOAT_EQ(a.transform().position().y, 10.0f);
}

// Three seconds let the crate fall 1.5 m and settle with its centre half a metre above the ground.
// A further five seconds then look for slow creep, and the up vector shows that it has not tipped.
TEST_F(Physics, BoxDroppedOnGroundComesToRestAndStays) {
  GameObject& b = box("Crate", Vec3(0, 2, 0), Vec3(1), 10.0f);
  auto& body = *b.getComponent<RigidBody>();
  steps(180);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(body.velocity()), 0.01f);
  Vec3 rested = b.transform().position();
  steps(300);
  EXPECT_LT(glm::length(b.transform().position() - rested), 0.005f);
  EXPECT_GT(glm::dot(b.transform().up(), Vec3(0, 1, 0)), 0.9999f);
}

// Each step divides the speed by 1 + dt * drag, which stays positive however large the drag. Drag
// 1 leaves 10 * (60/61)^60 = 3.71 m/s after a second. Drag 1000 divides by 17.67 a step and leaves
// about 0.0018 m/s after three, where a factor of 1 - dt * drag would be -15.67 and throw the sled
// backwards.
TEST_F(Physics, DragFollowsItsLaw) {
  struct Case {
    float drag;
    int steps;
  };
  const Case cases[] = {
      {0.0f, 60},    // no drag: the speed stays exactly
      {1.0f, 60},    // v * (1 / (1 + dt))^60
      {1000.0f, 3},  // a halted car: almost nothing left after three steps
  };
  for (const Case& c : cases) {
    GameObject& o = box("Sled", Vec3(0, 50, 0), Vec3(1), 1.0f);
    auto& body = *o.getComponent<RigidBody>();
    body.setUseGravity(false);
    body.setDrag(c.drag);
    body.setVelocity(Vec3(10, 0, 0));
    steps(c.steps);
    float expected = 10.0f * std::pow(1.0f / (1.0f + kDt * c.drag), static_cast<float>(c.steps));
    EXPECT_NEAR(body.velocity().x, expected, 1e-4f) << "drag " << c.drag;
    // The next case builds its sled at the same spot, so the old one is destroyed and a step run
    // first; otherwise the two could touch and disturb the speed.
    world.destroy(o);
    steps(1);
  }
}

// Follows one body from kinematic to dynamic. Forces do nothing to it while it is held, and
// nothing from that time may show once it is released.
TEST_F(Physics, KinematicBodyStaysUntilItsTransformMovesIt) {
  GameObject& o = box("Held", Vec3(0, 5, 0), Vec3(1), 1.0f);
  auto& body = *o.getComponent<RigidBody>();
  body.setKinematic(true);
  // If it acted, this would add 1000 / 60 = 16.7 m/s to the 1 kg body in a single step.
  body.addForce(Vec3(0, 1000, 0));
  steps(30);
  EXPECT_EQ(o.transform().position(), Vec3(0, 5, 0));
  EXPECT_EQ(body.velocity(), Vec3(0.0f));

  // Its transform moves it (rays see it at once), without gaining speed.
  o.transform().setPosition(Vec3(10, 5, 0));
  RaycastHit hit;
  // No step runs between the move and this ray, so the query itself has to pick up the new
  // position.
  ASSERT_TRUE(physics.raycast(Vec3(10, 20, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider.get(), o.getComponent<BoxCollider>());
  // Taken as motion, 10 m in one step would read as 600 m/s. A position set through the transform
  // is a jump and must leave the speed at zero.
  steps(1);
  EXPECT_LT(glm::length(body.velocity()), 1e-5f);

  // Dynamic again: it falls from where it was put, from rest.
  body.setKinematic(false);
  steps(1);
  // One step of gravity from rest is -0.1635 m/s. A force kept from the kinematic phase or a speed
  // taken from the jump would show here.
  EXPECT_NEAR(body.velocity().y, -9.81f * kDt, 1e-4f);
  steps(120);
  EXPECT_NEAR(o.transform().position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);
}

// The paddle's front face starts at z = -1.5 and the crate's near face at -0.5. At 0.05 m a step
// the paddle closes that 1 m gap in 20 steps and pushes for the other 40. It ends at z = 1 with
// its front at 1.5, so a crate pushed ahead of it has its centre near 2 or beyond.
TEST_F(Physics, KinematicMoveCarriesSpeedAndPushes) {
  GameObject& paddle = box("Paddle", Vec3(0, 0.5f, -2), Vec3(1, 1, 1), 1.0f);
  auto& body = *paddle.getComponent<RigidBody>();
  body.setKinematic(true);
  GameObject& crate = box("Crate", Vec3(0, 0.5f, 0), Vec3(1), 1.0f);
  steps(10);
  for (int i = 0; i < 60; ++i) {
    // The target is built from the position the last step reached, so each step has to complete
    // its move for the 60 moves to add up to 3 m.
    body.movePosition(paddle.transform().position() + Vec3(0, 0, 3.0f * kDt));
    steps(1);
  }
  EXPECT_NEAR(paddle.transform().position().z, 1.0f, 1e-3f);
  EXPECT_GT(crate.transform().position().z, 1.4f); // pushed ahead of it
  EXPECT_NEAR(body.velocity().z, 3.0f, 1e-3f) << "the speed of its move, after standing still first";
  // No movePosition comes before this step, so the speed of the last move must not linger.
  steps(1);
  EXPECT_LT(glm::length(body.velocity()), 1e-5f) << "still again: no speed";
}

// The modes differ in whether the push is divided by the mass and whether it is multiplied by the
// step time. For a push of 6 on 2 kg that gives 0.05, 0.1, 3 and 6 m/s. Gravity is off and the box
// hangs at 50 m, so nothing else changes its speed.
TEST_F(Physics, ForceModes) {
  struct Case {
    ForceMode mode;
    float expectedDv; // m/s after one step of a 2 kg body pushed with 6
  };
  const Case cases[] = {
      {ForceMode::force, 6.0f / 2.0f * kDt},
      {ForceMode::acceleration, 6.0f * kDt},
      {ForceMode::impulse, 6.0f / 2.0f},
      {ForceMode::velocityChange, 6.0f},
  };
  for (const Case& c : cases) {
    GameObject& o = box("Pushed", Vec3(0, 50, 0), Vec3(1), 2.0f);
    auto& body = *o.getComponent<RigidBody>();
    body.setUseGravity(false);
    body.addForce(Vec3(6, 0, 0), c.mode);
    EXPECT_EQ(body.velocity().x, 0.0f) << "forces wait for the step";
    steps(1);
    EXPECT_NEAR(body.velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
    // The second step adds nothing new: a push left in place would double the speed.
    steps(1);
    EXPECT_NEAR(body.velocity().x, c.expectedDv, 1e-4f) << "a force acts once";
    world.destroy(o);
    steps(1);
  }
}

TEST_F(Physics, ForceAtAPointTurnsTheBodyAndPointVelocityFollows) {
  GameObject& o = box("Bar", Vec3(0, 50, 0), Vec3(4, 0.2f, 0.2f), 1.0f);
  auto& body = *o.getComponent<RigidBody>();
  body.setUseGravity(false);
  body.setAngularDrag(0.0f);
  // Up at the right end, down at the left: a pure torque about +z.
  body.addForceAtPosition(Vec3(0, 1, 0), Vec3(2, 50, 0), ForceMode::acceleration);
  // This push cancels the first as a force but not as a torque. (2, 0, 0) x (0, 1, 0) and (-2, 0,
  // 0) x (0, -1, 0) both point along +z, so the bar spins without its centre moving.
  body.addForceAtPosition(Vec3(0, -1, 0), Vec3(-2, 50, 0), ForceMode::acceleration);
  steps(1);
  EXPECT_LT(glm::length(body.velocity()), 1e-5f);
  Vec3 w = body.angularVelocity();
  EXPECT_GT(w.z, 0.0f);
  EXPECT_NEAR(w.x, 0.0f, 1e-5f);
  Vec3 p = body.worldCenterOfMass() + Vec3(2, 0, 0);
  // A point of a rigid body moves at v + w x r, with r measured from the centre of mass. With w
  // along +z and r along +x the extra part points along +y, so the right end rises.
  Vec3 expected = body.velocity() + glm::cross(w, p - body.worldCenterOfMass());
  EXPECT_LT(glm::length(body.pointVelocity(p) - expected), 1e-6f);
  EXPECT_GT(body.pointVelocity(p).y, 0.0f);
}

// Takes one body through its collider changes: a child joins, moves, is rescaled, becomes a static
// when the body is disabled and joins again. Most checks follow the edit with no step between, so
// the edits must show at once.
TEST_F(Physics, ChildCollidersFormTheBodysShape) {
  GameObject& car = world.createObject("Car");
  car.transform().setPosition(Vec3(0, 3, 0));
  car.addComponent<BoxCollider>().setSize(Vec3(2, 0.5f, 4));
  auto& body = car.addComponent<RigidBody>();
  body.setMass(1000);
  // A skid below the body, added after the body: it still joins.
  GameObject& skid = world.createObject("Skid", &car.transform());
  skid.transform().setLocalPosition(Vec3(0, -0.75f, 0));
  auto& skidCollider = skid.addComponent<BoxCollider>();
  // The car's own box has volume 2 * 0.5 * 4 = 4 at y = 0 and the skid 2 * 1 * 4 = 8 at y = -0.75.
  // The centre of mass is therefore 8 * -0.75 / 12 = -0.5.
  skidCollider.setSize(Vec3(2, 1, 4));
  EXPECT_EQ(skidCollider.attachedRigidBody(), &body);
  EXPECT_EQ(physics.bodyCount(), 1u);
  // Centre of mass by volume: the skid holds two thirds of it.
  EXPECT_NEAR(body.centerOfMass().y, -0.5f, 1e-4f);

  steps(120);
  // Resting on the skid, whose bottom is 1.25 below the car's origin.
  EXPECT_NEAR(car.transform().position().y, 1.25f, 0.03f);
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
  // The hit names the collider that was struck, here the car's upper box, while rigidBody() gives
  // the body that collider belongs to.
  EXPECT_EQ(hit.collider.get(), car.getComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidBody(), &body);

  // Moving and resizing a child collider reshapes the body (bump stops placed from a new tuning).
  skid.transform().setLocalPosition(Vec3(3, -0.75f, 0));
  skid.transform().setLocalScale(Vec3(0.5f, 1, 1));
  ASSERT_TRUE(physics.raycast(car.transform().position() + Vec3(3, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider.get(), &skidCollider);
  // Half scale leaves the skid 1 m wide, from x = 2.5 to 3.5, so 3.6 passes beside it; at its old
  // width of 2 it would be hit. The limit of 5.5 ends the ray 0.5 below the car's origin, deep
  // enough to meet the skid but short of the ground 1.25 below.
  EXPECT_FALSE(physics.raycast(car.transform().position() + Vec3(3.6f, 5, 0), Vec3(0, -1, 0), hit, 5.5f));

  // Without its body the colliders stay, as statics.
  body.setEnabled(false);
  EXPECT_EQ(skidCollider.attachedRigidBody(), nullptr);
  EXPECT_EQ(physics.bodyCount(), 0u);
  ASSERT_TRUE(physics.raycast(car.transform().position() + Vec3(3, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider.get(), &skidCollider);
  steps(2);
  body.setEnabled(true);
  EXPECT_EQ(skidCollider.attachedRigidBody(), &body);
}

// The box is registered at x = 0 and then moved before any step. Rays, contacts and bounds must
// all use the new place.
TEST_F(Physics, StaticColliderFollowsItsObject) {
  GameObject& piece = box("Piece", Vec3(0, 1, 0), Vec3(2));
  RaycastHit hit;
  piece.transform().setPosition(Vec3(20, 1, 0));
  EXPECT_TRUE(physics.raycast(Vec3(20, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider.get(), piece.getComponent<BoxCollider>());
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
  // A dropped crate lands on it where it now is.
  GameObject& crate = box("Crate", Vec3(20, 4, 0), Vec3(1), 1.0f);
  steps(120);
  EXPECT_NEAR(crate.transform().position().y, 2.5f, 0.02f);
  Bounds b = piece.getComponent<BoxCollider>()->bounds();
  EXPECT_LT(glm::length(b.center - Vec3(20, 1, 0)), 1e-4f);
  // Extents are half sizes: the 2 m cube gives 1 on each axis.
  EXPECT_LT(glm::length(b.extents - Vec3(1)), 1e-4f);
}

// Only the pair of layer 9 and the default layer is switched off. The ghost drops through the
// ground, about 11 m in 1.5 s, while the solid box 5 m away shows that the default layer still
// collides with itself.
TEST_F(Physics, LayersThatDoNotCollidePassThrough) {
  physics.layers().setName(8, "Road");
  physics.layers().setName(9, "Ghost");
  physics.layers().setCollide(9, kLayerDefault, false);
  GameObject& ghost = box("Ghost", Vec3(0, 2, 0), Vec3(1), 1.0f);
  // The collider and body already exist here, so the new layer has to reach them after they were
  // created.
  ghost.setLayer(physics.layers().fromName("Ghost"));
  GameObject& solid = box("Solid", Vec3(5, 2, 0), Vec3(1), 1.0f);
  steps(90);
  EXPECT_LT(ghost.transform().position().y, -3.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
}

// A copy takes over mass, drag, gravity and trigger settings but needs its own simulation state.
// If the two shared one, setting the copy's speed would move the original as well. Gravity is off
// so that the original's speed can be compared with exactly zero.
TEST_F(Physics, CopiesTakeSettingsNotRegistrations) {
  GameObject& original = box("Template", Vec3(0, 5, 0), Vec3(1), 5.0f);
  auto& body = *original.getComponent<RigidBody>();
  body.setDrag(2.0f);
  body.setUseGravity(false);
  original.getComponent<BoxCollider>()->setTrigger(true);
  GameObject& copy = world.instantiate(original, Vec3(3, 5, 0), Quat(1, 0, 0, 0));
  auto& copyBody = *copy.getComponent<RigidBody>();
  EXPECT_TRUE(copyBody.registered());
  EXPECT_NE(copyBody.state(), body.state());
  EXPECT_EQ(copyBody.mass(), 5.0f);
  EXPECT_EQ(copyBody.drag(), 2.0f);
  EXPECT_TRUE(copy.getComponent<BoxCollider>()->isTrigger());
  EXPECT_EQ(physics.bodyCount(), 2u);
  copyBody.setVelocity(Vec3(1, 0, 0));
  steps(1);
  EXPECT_EQ(body.velocity(), Vec3(0.0f));
  EXPECT_GT(copy.transform().position().x, 3.0f);
}

// The block stands between the ray and the ground, so the name that is hit tells whether the block
// is in the world. No step runs between an edit and its ray.
TEST_F(Physics, InactiveObjectsAndDisabledCollidersAreOutOfTheWorld) {
  GameObject& b = box("Block", Vec3(0, 1, 0), Vec3(2));
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Block");
  b.setActive(false);
  ASSERT_TRUE(physics.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
  // The object is made active again first, so that the disabled collider is the only reason for
  // the ray to miss the block.
  b.setActive(true);
  b.getComponent<BoxCollider>()->setEnabled(false);
  ASSERT_TRUE(physics.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
}

TEST(PhysicsLayers, NamesAndMasks) {
  Layers layers;
  EXPECT_EQ(layers.name(0), "Default");
  EXPECT_EQ(layers.name(2), "Ignore Raycast");
  EXPECT_EQ(layers.fromName("UI"), 5);
  EXPECT_EQ(layers.fromName("Road"), -1);
  layers.setName(8, "Road");
  layers.setName(10, "Car");
  EXPECT_EQ(layers.mask({"Road", "Car"}), LayerMask::of(8) | LayerMask::of(10));
  LogCapture log;
  // An unknown name is left out of the mask with a warning, and the known names still count.
  // fromName's -1 must not be used as a bit number.
  EXPECT_EQ(layers.mask({"Road", "Nowhere"}), LayerMask::of(8));
  EXPECT_TRUE(log.contains("Nowhere", LogLevel::warning));
  layers.setName(40, "Bad");
  EXPECT_TRUE(log.contains("40", LogLevel::error));
  EXPECT_FALSE(kDefaultRaycastLayers.contains(kLayerIgnoreRaycast));
  EXPECT_TRUE(kDefaultRaycastLayers.contains(8));
  layers.setCollide(8, 10, false);
  // The setting is symmetric: switching off (8, 10) also switches off (10, 8), and layer 8 still
  // collides with itself.
  EXPECT_FALSE(layers.collide(10, 8));
  EXPECT_TRUE(layers.collide(8, 8));
}

// While asserts is in scope a failed assertion throws, so each bad value can be tried in turn. The
// check has to come before the value is stored: a NaN that got into the speed or the waiting
// forces would spread to the position in the next step.
TEST_F(Physics, ValuesThatAreNotFiniteAssertAndNeverReachTheSimulation) {
  testing_support::AssertsThrow asserts;
  GameObject& crate = box("Crate", Vec3(0, 2, 0), Vec3(1), 5.0f);
  auto& body = *crate.getComponent<RigidBody>();
  steps(1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(body.setVelocity(Vec3(nan, 0, 0)), testing_support::AssertFailed);
  EXPECT_THROW(body.setAngularVelocity(Vec3(0, INFINITY, 0)), testing_support::AssertFailed);
  EXPECT_THROW(body.addForce(Vec3(0, nan, 0)), testing_support::AssertFailed);
  steps(1);
  EXPECT_TRUE(math::isFinite(body.velocity()));
  EXPECT_TRUE(math::isFinite(crate.transform().position()));
}

} // namespace
} // namespace physics_test
