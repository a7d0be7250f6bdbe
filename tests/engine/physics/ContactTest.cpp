// Trigger and collision enter: once per touching pair, on both sides, safe to
// create and destroy objects from.
#include "PhysicsFixture.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace physics_test {
namespace {

using Contacts = PhysicsFixture;

TEST_F(Contacts, FastBodyAgainstAThinWallStopsWithOneCollisionEnter) {
  // A zero-thickness barrier quad in the x = 0 plane, 10 m long, facing -x.
  auto barrier = std::make_shared<Mesh>();
  barrier->vertices = {{0, -2, -5}, {0, 2, -5}, {0, 2, 5}, {0, -2, 5}};
  barrier->indices = {0, 2, 1, 0, 3, 2};
  struct Case {
    const char* what;
    bool mesh;
    Vec3 direction;    // the car's travel; it meets the wall's face at 20 m
    float halfLength;  // of the car along its travel
  };
  const Case cases[] = {
      {"a 0.3 m wall, head on", false, Vec3(0, 0, 1), 2.25f},
      {"a barrier mesh, sliding sideways", true, Vec3(1, 0, 0), 0.9f},
  };
  for (const Case& c : cases) {
    GameObject& wall = world.createObject("Wall");
    if (c.mesh) {
      wall.transform().setPosition(Vec3(20, 2, 0));
      wall.addComponent<MeshCollider>().setMesh(barrier);
    } else {
      wall.transform().setPosition(Vec3(0, 2, 20.15f));
      wall.addComponent<BoxCollider>().setSize(Vec3(10, 4, 0.3f));
    }
    auto& wallLog = wall.addComponent<ContactLog>();
    GameObject& car = world.createObject("Car");
    car.transform().setPosition(Vec3(0, 1, 0));
    car.addComponent<BoxCollider>().setSize(Vec3(1.8f, 1.2f, 4.5f));
    auto& body = car.addComponent<RigidBody>();
    body.setMass(1200);
    body.setUseGravity(false);
    body.setCollisionDetection(CollisionDetection::continuous);
    body.setVelocity(c.direction * 60.0f);
    auto& carLog = car.addComponent<ContactLog>();
    float farthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
      steps(1);
      farthest = std::max(farthest, glm::dot(car.transform().position(), c.direction) + c.halfLength);
    }
    EXPECT_LT(farthest, 20.05f) << c.what;
    EXPECT_LT(glm::dot(body.velocity(), c.direction), 1.0f) << c.what;
    ASSERT_EQ(carLog.collisions.size(), 1u) << c.what;
    const ContactLog::Entry& hit = carLog.collisions[0];
    EXPECT_EQ(hit.other, wall.getComponent<Collider>()) << c.what;
    EXPECT_EQ(hit.otherBody, nullptr);
    EXPECT_GT(hit.impulse / body.mass(), 10.0f) << c.what;
    EXPECT_NEAR(glm::dot(hit.relativeVelocity, c.direction), 60.0f, 0.5f) << c.what;
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_LT(glm::dot(hit.contacts[0].normal, c.direction), -0.9f) << "from the wall towards the car";
    ASSERT_EQ(wallLog.collisions.size(), 1u) << c.what;
    EXPECT_EQ(wallLog.collisions[0].other, car.getComponent<BoxCollider>());
    EXPECT_EQ(wallLog.collisions[0].otherBody, &body);
    EXPECT_FLOAT_EQ(wallLog.collisions[0].impulse, hit.impulse);
    EXPECT_GT(glm::dot(wallLog.collisions[0].contacts[0].normal, c.direction), 0.9f);
    world.destroy(wall);
    world.destroy(car);
    steps(1);
  }
}

TEST_F(Contacts, ContinuousDetectionDoesNotSnagOnRoadMeshes) {
  // A road of many small triangles: sliding over its inner edges must not trip a swept body.
  auto road = std::make_shared<Mesh>();
  const int n = 40;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= 4; ++x) road->vertices.push_back(Vec3(static_cast<float>(x) * 2.5f - 5.0f, 0.5f, static_cast<float>(z) * 2.5f));
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < 4; ++x) {
      std::uint32_t a = static_cast<std::uint32_t>(z * 5 + x), b = a + 1, c = a + 5, d = a + 6;
      road->indices.insert(road->indices.end(), {a, d, c, a, b, d}); // facing up
    }
  world.createObject("Road").addComponent<MeshCollider>().setMesh(road);
  float reached[2];
  for (int mode = 0; mode < 2; ++mode) {
    GameObject& sled = box("Sled", Vec3(0, 1.0f, 2), Vec3(1.8f, 1, 4), 1000.0f);
    auto& body = *sled.getComponent<RigidBody>();
    body.setCollisionDetection(mode ? CollisionDetection::continuous : CollisionDetection::discrete);
    steps(30); // settle on the road
    body.setVelocity(Vec3(0, -3, 30));
    steps(60);
    reached[mode] = sled.transform().position().z;
    EXPECT_NEAR(sled.transform().position().y, 1.0f, 0.05f) << mode;
    world.destroy(sled);
    steps(1);
  }
  EXPECT_GT(reached[0], 20.0f);
  EXPECT_NEAR(reached[1], reached[0], 0.5f) << "the sweep leaves sliding alone";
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
