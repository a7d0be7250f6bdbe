// Bodies that may sleep: they stop once still, and wake for whatever would move them.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Checks that bodies allowed to sleep come to a complete stop, and that disturbing them or their
// support sets them moving again. The crate tests share one helper that drops a crate and steps
// the world until it has settled. Tests that disturb the crate first assert that it sleeps,
// because a crate still awake would move anyway and prove nothing about waking. The last test
// turns to a kinematic body left unmoved, whose trigger must go on reporting.
class Sleep : public PhysicsFixture {
protected:
  /// A crate that may sleep, dropped onto the ground and left until it sleeps.
  GameObject& sleepingCrate(const Vec3& at = Vec3(0, 0.6f, 0)) {
    GameObject& crate = box("Crate", at, Vec3(1.0f), 50.0f);
    crate.getComponent<RigidBody>()->setCanSleep(true);
    steps(180);
    return crate;
  }
};

TEST_F(Sleep, ABodyThatMaySleepSleepsOnceStillAndOthersNever) {
  GameObject& crate = sleepingCrate();
  // Made exactly like the crate but without setCanSleep(true), so it shows that sleeping has to be
  // asked for.
  GameObject& other = box("Other", Vec3(3, 0.6f, 0), Vec3(1.0f), 50.0f);
  steps(180);
  auto& body = *crate.getComponent<RigidBody>();
  EXPECT_TRUE(body.isSleeping());
  EXPECT_FALSE(other.getComponent<RigidBody>()->isSleeping());
  const Vec3 rest = crate.transform().position();
  EXPECT_NEAR(rest.y, 0.5f, 0.02f);
  steps(120);
  // Compared exactly, not within a tolerance: even a tiny drift per step would add up over 120
  // steps and fail here.
  EXPECT_EQ(crate.transform().position(), rest) << "asleep, it does not creep";
  EXPECT_EQ(body.velocity(), Vec3(0.0f));
  body.setCanSleep(false);
  // No step runs between the two calls, so withdrawing permission has to wake the body at once.
  EXPECT_FALSE(body.isSleeping());
  steps(120);
  EXPECT_FALSE(body.isSleeping());
}

TEST_F(Sleep, WhatWouldMoveASleepingBodyWakesIt) {
  struct Case {
    const char* what;
    void (*act)(GameObject& crate);
    // The torque case turns the crate on the spot, so a distance check would miss it; that case
    // compares rotations instead.
    bool moves; // away from where it slept, else it turns
  };
  const Case cases[] = {
      {"a push", [](GameObject& c) { c.getComponent<RigidBody>()->addForce(Vec3(0, 0, 40000)); }, true},
      {"a torque", [](GameObject& c) { c.getComponent<RigidBody>()->addTorque(Vec3(0, 30000, 0)); }, false},
      {"a velocity", [](GameObject& c) { c.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 3)); }, true},
      {"its transform set", [](GameObject& c) { c.transform().setPosition(c.transform().position() + Vec3(0, 3, 0)); }, true},
      {"an awake body sliding into it",
       [](GameObject& c) {
         GameObject& puck = c.world().createObject("Puck");
         // The puck starts 3 to the side. With half widths of 0.4 and 0.5 the gap is 2.1, so it
         // has to travel before it touches the crate.
         puck.transform().setPosition(c.transform().position() + Vec3(-3, 0, 0));
         puck.addComponent<BoxCollider>().setSize(Vec3(0.8f));
         auto& rb = puck.addComponent<RigidBody>();
         rb.setMass(200.0f);
         rb.setVelocity(Vec3(8, 0, 0));
       },
       true},
  };
  float x = -60.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The world is kept between cases, so each crate gets its own place: x runs -40, -20, 0, 20,
    // 40, too far apart for one case to disturb the next.
    GameObject& crate = sleepingCrate(Vec3(x += 20.0f, 0.6f, 0));
    auto& body = *crate.getComponent<RigidBody>();
    ASSERT_TRUE(body.isSleeping());
    const Vec3 slept = crate.transform().position();
    const Quat turned = crate.transform().rotation();
    c.act(crate);
    steps(30);
    if (c.moves) EXPECT_GT(glm::distance(crate.transform().position(), slept), 0.2f);
    else EXPECT_FALSE(crate.transform().rotation() == turned);
  }
}

TEST_F(Sleep, ASleepingBodyFallsWhenWhatItRestsOnGoes) {
  GameObject& shelf = box("Shelf", Vec3(10, 2, 0), Vec3(2, 0.2f, 2));
  GameObject& crate = sleepingCrate(Vec3(10, 2.7f, 0));
  ASSERT_TRUE(crate.getComponent<RigidBody>()->isSleeping());
  // The shelf's top is at 2 + 0.1 = 2.1 and the crate's half height is 0.5, so it rests at 2.6.
  EXPECT_NEAR(crate.transform().position().y, 2.6f, 0.02f);
  shelf.getComponent<BoxCollider>()->setEnabled(false);
  steps(60);
  EXPECT_LT(crate.transform().position().y, 1.0f);
}

TEST_F(Sleep, ASleepingBodyFallsWhenWhatItRestsOnMovesAway) {
  GameObject& shelf = box("Shelf", Vec3(10, 2, 0), Vec3(2, 0.2f, 2));
  GameObject& crate = sleepingCrate(Vec3(10, 2.7f, 0));
  ASSERT_TRUE(crate.getComponent<RigidBody>()->isSleeping());
  shelf.transform().setPosition(Vec3(20, 2, 0));
  steps(60);
  EXPECT_LT(crate.transform().position().y, 1.0f);
}

/// Unmoved kinematic bodies rest too: their triggers still report what enters them,
/// and what they reach when they are moved.
TEST_F(Sleep, AnUnmovedKinematicBodysTriggerStillReports) {
  GameObject& post = world.createObject("Post");
  post.transform().setPosition(Vec3(0, 1, 0));
  post.addComponent<BoxCollider>().setSize(Vec3(0.3f, 2, 0.3f));
  post.addComponent<RigidBody>().setKinematic(true);
  GameObject& zone = world.createObject("Zone", &post.transform());
  auto& sensor = zone.addComponent<BoxCollider>();
  sensor.setTrigger(true);
  // The centre is relative to the post at y 1, so the zone is centred on 1.5 and spans 0.6 to 2.4.
  // Touching the ground would log an extra trigger and upset the counts below.
  sensor.setCenter(Vec3(0, 0.5f, 0)); // clear of the ground
  sensor.setSize(Vec3(3, 1.8f, 3));
  auto& log = post.addComponent<ContactLog>();
  steps(60);
  GameObject& car = box("Car", Vec3(-5, 0.6f, 0), Vec3(1.0f), 500.0f);
  car.getComponent<RigidBody>()->setVelocity(Vec3(10, 0, 0));
  steps(45);
  ASSERT_EQ(log.triggers.size(), 1u) << "the body driving in";
  EXPECT_EQ(log.triggers[0], car.getComponent<BoxCollider>());

  GameObject& wall = box("Wall", Vec3(20, 1, 0), Vec3(0.5f, 2, 4));
  // The zone now spans z 1.5 to 4.5 and the wall ends at z 2, so they overlap by 0.5, while the
  // post's own box starts at 2.85 and stays clear.
  post.transform().setPosition(Vec3(20, 1, 3)); // the zone now reaches the wall
  steps(2);
  ASSERT_EQ(log.triggers.size(), 2u) << "the static it was moved onto";
  EXPECT_EQ(log.triggers[1], wall.getComponent<BoxCollider>());
}

} // namespace
} // namespace physics_test
