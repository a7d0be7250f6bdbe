// The two small force components: an upright push that is a pure torque, and a
// gravity of the body's own.
#include "car/CustomGravity.h"
#include "car/KeepUpright.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

using engine::Vec3;
namespace math = engine::math;

namespace {

// Each test adds one force component to a 1000 kg box in a world without ground and measures the
// motion after some frames. SetUp leaves the object inactive so that the component's values and
// the starting rotation can be set first; setActive(true) then starts it.
struct FreeBody : ::testing::Test {
  testing_support::TestWorld world;
  engine::GameObject& object = world.createObject("Body");
  engine::RigidBody* body = nullptr;
  void SetUp() override {
    object.setActive(false);
    object.addComponent<engine::BoxCollider>().setSize(Vec3(1.6f, 1, 4));
    body = &object.addComponent<engine::RigidBody>();
    body->setMass(1000);
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.frame(1.0f / 60.0f);
  }
};

TEST_F(FreeBody, CustomGravityReplacesTheEnginesGravity) {
  auto& gravity = object.addComponent<velora::CustomGravity>();
  gravity.GravityAcceleration = 5.0f;
  object.setActive(true);
  // Checked before any frame: activation alone has switched the engine's gravity off.
  EXPECT_FALSE(body->useGravity());
  run(1.0f);
  EXPECT_NEAR(body->velocity().y, -5.0f, 1e-3f); // not -9.81, not both
}

TEST_F(FreeBody, KeepUprightTurnsTheBodyUpWithoutPushingIt) {
  // With gravity off, any velocity found at the end could only come from the component.
  body->setUseGravity(false);
  object.addComponent<velora::KeepUpright>();
  object.transform().setRotation(math::euler(0, 0, 40)); // rolled 40 degrees
  object.setActive(true);
  const float before = object.transform().up().y;
  run(0.25f);
  // Up.y starts at cos 40 = 0.77, so 15 frames must bring the roll below about 30 degrees.
  EXPECT_GT(object.transform().up().y, before + 0.1f);
  EXPECT_LT(math::magnitude(body->velocity()), 1e-3f); // a torque only
  EXPECT_LT(math::magnitude(object.transform().position()), 1e-3f);
}

} // namespace
