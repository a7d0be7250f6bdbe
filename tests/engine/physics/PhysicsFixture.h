#pragma once
// A world with flat ground: a static box 200 m across whose top lies at y = 0.
#include "engine/core/World.h"
#include "support/TestWorld.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <vector>

namespace physics_test {

using namespace engine;

/// Records the contacts its object is told about.
class ContactLog : public Component {
public:
  struct Entry {
    Collider* other;
    RigidBody* otherBody;
    float impulse;
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts;
  };
  std::vector<Entry> collisions;
  std::vector<Collider*> triggers;
  void onCollisionEnter(const Collision& c) override {
    collisions.push_back({c.collider, c.rigidBody, c.impulse, c.relativeVelocity, {c.contacts.begin(), c.contacts.end()}});
  }
  void onTriggerEnter(Collider& other) override { triggers.push_back(&other); }
};

class PhysicsFixture : public ::testing::Test {
protected:
  static constexpr float kDt = 1.0f / 60.0f;

  testing_support::TestWorld world;
  PhysicsWorld& physics = world.module<PhysicsWorld>();
  GameObject& ground = makeGround();

  GameObject& makeGround() {
    GameObject& g = world.createObject("Ground");
    g.transform().setPosition(Vec3(0, -0.5f, 0));
    g.addComponent<BoxCollider>().setSize(Vec3(200, 1, 200));
    return g;
  }

  /// A box; with a mass it gets a body.
  GameObject& box(const char* name, const Vec3& position, const Vec3& size, float mass = 0.0f) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().setSize(size);
    if (mass > 0.0f) o.addComponent<RigidBody>().setMass(mass);
    return o;
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(kDt);
  }
};

} // namespace physics_test
