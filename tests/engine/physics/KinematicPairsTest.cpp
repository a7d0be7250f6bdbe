// A body made kinematic before it joins the world is paired with the statics it
// overlaps as a kinematic body (not at all), and meets them once it turns dynamic.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct Touches : Component {
  int count = 0;
  void onCollisionEnter(const Collision&) override { ++count; }
};

TEST(KinematicPairs, AKinematicBodyOnAStaticMeetsItOnlyOnceItIsDynamic) {
  testing_support::TestWorld world;
  GameObject& floor = world.createObject("Floor");
  floor.addComponent<BoxCollider>().setSize({20.0f, 1.0f, 20.0f});
  floor.transform().setPosition({0.0f, -0.5f, 0.0f});

  GameObject& prop = world.createObject("Prop");
  prop.setActive(false);
  prop.transform().setPosition({0.0f, 0.45f, 0.0f}); // resting on the floor, a hair into it
  auto& body = prop.addComponent<RigidBody>();
  body.setKinematic(true);
  prop.addComponent<BoxCollider>();
  auto& touches = prop.addComponent<Touches>();
  prop.setActive(true);
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
  EXPECT_EQ(touches.count, 0) << "a held body and a static never meet";

  body.setKinematic(false);
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60.0f);
  EXPECT_GE(touches.count, 1);
  EXPECT_GT(prop.transform().position().y, 0.3f) << "it lands on the floor instead of falling through";
}

} // namespace
