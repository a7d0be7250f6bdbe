// Trigger and collision enter: once per touching pair, on both sides, safe to
// create and destroy objects from.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Contacts = PhysicsFixture;

TEST_F(Contacts, FastBodyAgainstAThinWallStopsWithOneCollisionEnter) {
  GameObject& wall = box("Wall", Vec3(0, 1, 20), Vec3(10, 4, 0.3f));
  auto& wallLog = wall.addComponent<ContactLog>();
  GameObject& car = world.createObject("Car");
  car.transform().setPosition(Vec3(0, 1, 0));
  car.addComponent<BoxCollider>().setSize(Vec3(1.8f, 1.2f, 4.5f));
  auto& body = car.addComponent<RigidBody>();
  body.setMass(1200);
  body.setUseGravity(false);
  body.setCollisionDetection(CollisionDetection::continuous);
  body.setVelocity(Vec3(0, 0, 60));
  auto& carLog = car.addComponent<ContactLog>();
  steps(60);
  // The car's nose never passes the wall's near face.
  EXPECT_LT(car.transform().position().z + 2.25f, 19.85f + 0.02f);
  EXPECT_LT(body.velocity().z, 1.0f);
  ASSERT_EQ(carLog.collisions.size(), 1u);
  EXPECT_EQ(carLog.collisions[0].other, wall.getComponent<BoxCollider>());
  EXPECT_EQ(carLog.collisions[0].otherBody, nullptr);
  EXPECT_GT(carLog.collisions[0].impulse, 0.0f);
  EXPECT_NEAR(carLog.collisions[0].relativeVelocity.z, 60.0f, 0.5f);
  ASSERT_FALSE(carLog.collisions[0].contacts.empty());
  EXPECT_LT(carLog.collisions[0].contacts[0].normal.z, -0.9f); // from the wall towards the car
  ASSERT_EQ(wallLog.collisions.size(), 1u);
  EXPECT_EQ(wallLog.collisions[0].other, car.getComponent<BoxCollider>());
  EXPECT_EQ(wallLog.collisions[0].otherBody, &body);
  EXPECT_FLOAT_EQ(wallLog.collisions[0].impulse, carLog.collisions[0].impulse);
  EXPECT_GT(wallLog.collisions[0].contacts[0].normal.z, 0.9f);
}

TEST_F(Contacts, ABoxRestingOnTheGroundEntersOnce) {
  GameObject& crate = box("Crate", Vec3(0, 1.5f, 0), Vec3(1), 5.0f);
  auto& log = crate.addComponent<ContactLog>();
  steps(240);
  ASSERT_EQ(log.collisions.size(), 1u);
  EXPECT_EQ(log.collisions[0].other, ground.getComponent<BoxCollider>());
  // Landing at about 4.4 m/s: the first step's impulse is about its momentum.
  EXPECT_GT(log.collisions[0].impulse, 5.0f * 3.0f);
}

TEST_F(Contacts, TriggerEnterFiresOncePerEntry) {
  GameObject& zone = box("Zone", Vec3(0, 1, 0), Vec3(2));
  auto& zoneCollider = *zone.getComponent<BoxCollider>();
  zoneCollider.setTrigger(true);
  auto& zoneLog = zone.addComponent<ContactLog>();
  GameObject& ball = world.createObject("Ball");
  ball.transform().setPosition(Vec3(-5, 1, 0));
  auto& ballCollider = ball.addComponent<SphereCollider>();
  ballCollider.setRadius(0.25f);
  auto& body = ball.addComponent<RigidBody>();
  body.setUseGravity(false);
  body.setVelocity(Vec3(5, 0, 0));
  auto& ballLog = ball.addComponent<ContactLog>();
  steps(120); // through the zone and out at x = 5
  ASSERT_EQ(zoneLog.triggers.size(), 1u);
  EXPECT_EQ(zoneLog.triggers[0], &ballCollider);
  ASSERT_EQ(ballLog.triggers.size(), 1u);
  EXPECT_EQ(ballLog.triggers[0], &zoneCollider);
  EXPECT_TRUE(ballLog.collisions.empty());
  EXPECT_NEAR(body.velocity().x, 5.0f, 1e-3f) << "a trigger pushes nothing";
  body.setVelocity(Vec3(-5, 0, 0));
  steps(120); // back through it
  EXPECT_EQ(zoneLog.triggers.size(), 2u);
  EXPECT_EQ(ballLog.triggers.size(), 2u);
}

TEST_F(Contacts, KinematicTriggerBodySeesTheCarComing) {
  // A prop held in place until something drives into its trigger.
  GameObject& prop = box("Prop", Vec3(0, 1, 10), Vec3(1), 1.0f);
  prop.getComponent<RigidBody>()->setKinematic(true);
  GameObject& sensor = world.createObject("Sensor", &prop.transform());
  auto& sensorCollider = sensor.addComponent<SphereCollider>();
  sensorCollider.setRadius(2.0f);
  sensorCollider.setTrigger(true);
  EXPECT_EQ(sensorCollider.attachedRigidBody(), prop.getComponent<RigidBody>());
  auto& propLog = prop.addComponent<ContactLog>();
  GameObject& car = box("Car", Vec3(0, 0.6f, 0), Vec3(1), 100.0f);
  car.getComponent<RigidBody>()->setUseGravity(false);
  car.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 10));
  steps(60);
  // The body's object hears its child's trigger: the ground at once (a held body's
  // trigger meets statics too), the car when it arrives.
  ASSERT_EQ(propLog.triggers.size(), 2u);
  EXPECT_EQ(propLog.triggers[0], ground.getComponent<BoxCollider>());
  EXPECT_EQ(propLog.triggers[1], car.getComponent<BoxCollider>());
}

/// Destroys its own object and the other one unless that is static, and leaves a shard behind.
class Shatter : public Component {
public:
  void onCollisionEnter(const Collision& c) override {
    world().destroy(gameObject());
    if (c.rigidBody) world().destroy(c.gameObject());
    world().createObject("Shard").transform().setPosition(transform().position());
  }
};

/// Turns off the first object it meets.
class Switcher : public Component {
public:
  void onCollisionEnter(const Collision& c) override {
    if (!done) c.gameObject().setActive(false);
    done = true;
  }
  bool done = false;
};

TEST_F(Contacts, DestroyingOrDisablingObjectsInsideCallbacksIsSafe) {
  for (int i = 0; i < 6; ++i)
    box("Crate", Vec3(static_cast<float>(i) * 2.0f, 0.6f, 0), Vec3(1), 1.0f).addComponent<Shatter>();
  // Two that tear each other down in the same contact.
  box("Upper", Vec3(30, 7, 0), Vec3(1), 1.0f).addComponent<Shatter>();
  GameObject& lower = box("Lower", Vec3(30, 5, 0), Vec3(1), 1.0f);
  lower.getComponent<RigidBody>()->setKinematic(true);
  lower.addComponent<Shatter>();
  // One that turns off the pad it lands on before the pad hears of it.
  GameObject& switcher = box("Switcher", Vec3(50, 2, 0), Vec3(1), 1.0f);
  switcher.addComponent<Switcher>();
  GameObject& pad = box("Pad", Vec3(50, 1, 0), Vec3(2, 0.2f, 2));
  auto& padLog = pad.addComponent<ContactLog>();
  steps(90);
  EXPECT_EQ(world.find("Crate"), nullptr);
  EXPECT_EQ(world.find("Upper"), nullptr);
  EXPECT_EQ(world.find("Lower"), nullptr);
  EXPECT_EQ(world.findObjectsOfType<Shatter>().size(), 0u);
  EXPECT_NE(world.find("Shard"), nullptr);
  EXPECT_FALSE(pad.activeSelf());
  EXPECT_TRUE(padLog.collisions.empty()) << "a collider gone from the world hears nothing more";
  EXPECT_NEAR(switcher.transform().position().y, 0.5f, 0.02f) << "it fell through where the pad was";
  EXPECT_TRUE(ground.activeSelf());
}

} // namespace
} // namespace physics_test
