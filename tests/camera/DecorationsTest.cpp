// The scene decorations: variation within bounds, thinning, and props that fall
// over only for the car.
#include "camera/DecorationRandom.h"
#include "camera/EnablePhysicsUponTrigger.h"
#include "camera/FlipBillboard.h"
#include "camera/RandomDeactivate.h"
#include "camera/TransformScaleOscillate.h"
#include "camera/TreeModifier.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

// Each test builds a small scene, sets up its decoration components, steps the world at 1/60 s and
// reads back what the components did to their objects. Where chance is involved, the objects hang
// below a root that carries a seeded DecorationRandom, so a run can be repeated. Component fields
// must be set before the first frame(), because the results are read after it. KnockOver adds a
// physical prop and a moving body to the same world and runs 90 frames, enough for the two to
// meet.
struct Decorations : ::testing::Test {
  testing_support::TestWorld world;
  /// A seeded source over everything made below it.
  GameObject& seededRoot(int seed) {
    GameObject& root = world.createObject("Seeded");
    root.addComponent<velora::DecorationRandom>().Seed(seed);
    return root;
  }
  void frame() { world.frame(1.0f / 60.0f); }
};

TEST_F(Decorations, TreeModifierVariesWithinBoundsAndKeepsProportionsWhenLocked) {
  MaterialPtr a = makeMaterial(Shader::lit), b = makeMaterial(Shader::lit);
  // Forty seeds with the lock on and forty with it off, each with its own root and tree, so no
  // pass starts from a tree already scaled.
  for (bool locked : {true, false})
    for (int seed = 1; seed <= 40; ++seed) {
      GameObject& root = seededRoot(seed);
      GameObject& tree = world.createObject("Tree", &root.transform());
      // The unequal start separates keeping proportions from making all axes equal: a locked
      // factor of 1.1 gives 2.2, 4.4, 2.2.
      tree.transform().setLocalScale({2.0f, 4.0f, 2.0f});
      tree.addComponent<MeshRenderer>();
      auto& modifier = tree.addComponent<velora::TreeModifier>();
      // 0.2 allows factors from 0.8 to 1.2, so the height of 4 ends between 3.2 and 4.8 and the
      // tree moves by at most 0.4 up or down.
      modifier.maxSizeMultiplier = Vec3(0.2f);
      modifier.lockScaleComponents = locked;
      modifier.materials = {a, b};
      modifier.materialWeights = {1.0f, 0.0f}; // never the second
      frame();
      // Dividing by the starting scale leaves the bare factor of each axis, which the bounds below
      // apply to.
      const Vec3 k = tree.transform().localScale() / Vec3(2.0f, 4.0f, 2.0f);
      for (float f : {k.x, k.y, k.z}) {
        EXPECT_GE(f, 0.8f - 1e-5f);
        EXPECT_LE(f, 1.2f + 1e-5f);
      }
      if (locked) {
        EXPECT_NEAR(k.x, k.y, 1e-5f);
        EXPECT_NEAR(k.y, k.z, 1e-5f);
      }
      // A grown tree sinks by half its growth, a shrunk one rises.
      EXPECT_NEAR(tree.transform().localPosition().y, -0.5f * (tree.transform().localScale().y - 4.0f), 1e-4f);
      EXPECT_EQ(tree.getComponent<MeshRenderer>()->material(), a);
      world.destroy(root);
    }
}

TEST_F(Decorations, TreeModifierWithMismatchedWeightsKeepsItsMaterial) {
  GameObject& root = seededRoot(3);
  GameObject& tree = world.createObject("Tree", &root.transform());
  MaterialPtr own = makeMaterial(Shader::lit);
  tree.addComponent<MeshRenderer>().setMaterial(own);
  auto& modifier = tree.addComponent<velora::TreeModifier>();
  modifier.materials = {makeMaterial(Shader::lit), makeMaterial(Shader::lit)};
  modifier.materialWeights = {1.0f};
  // Capturing has to start before the frame, since the modifier reports the mismatch while the
  // frame runs.
  LogCapture log;
  frame();
  EXPECT_EQ(tree.getComponent<MeshRenderer>()->material(), own);
  EXPECT_TRUE(log.contains("Number of weights and items should be equal", LogLevel::error));
}

TEST_F(Decorations, RandomDeactivateAtTheEndsOfItsChance) {
  struct Row {
    float chance;
    int expectActive; // of 50
  };
  // At 0 and 1 the outcome is certain whatever is drawn, so the count can be exact for any seed.
  for (const Row& r : {Row{0.0f, 50}, Row{1.0f, 0}}) {
    GameObject& root = seededRoot(11);
    std::vector<GameObject*> props;
    for (int i = 0; i < 50; ++i) {
      GameObject& p = world.createObject("Prop", &root.transform());
      p.addComponent<velora::RandomDeactivate>().deactivateChance = r.chance;
      props.push_back(&p);
    }
    frame();
    int active = 0;
    for (GameObject* p : props) active += p->activeSelf();
    EXPECT_EQ(active, r.expectActive) << r.chance;
    world.destroy(root);
  }
}

TEST_F(Decorations, WithoutAnySourceDecorationsLeaveTheirObjectAlone) {
  // No systems and nothing seeded above: nothing to draw from.
  GameObject& p = world.createObject("Prop");
  // With a chance of 1 any draw would switch the prop off, so finding it active proves that none
  // was made.
  p.addComponent<velora::RandomDeactivate>().deactivateChance = 1.0f;
  p.addComponent<velora::TreeModifier>();
  frame();
  EXPECT_TRUE(p.activeSelf());
  EXPECT_TRUE(math::equal(p.transform().localScale(), Vec3(1.0f)));
}

TEST_F(Decorations, FlipBillboardUndoesAMirroredParent) {
  GameObject& mirrored = world.createObject("Flipped Piece");
  // World scale multiplies down the hierarchy: the sign needs a negative local x of its own for -1
  // x -1 to come out positive.
  mirrored.transform().setLocalScale({-1.0f, 1.0f, 1.0f});
  GameObject& sign = world.createObject("Sign", &mirrored.transform());
  sign.addComponent<velora::FlipBillboard>();
  // The control case: with no mirrored parent, a flip made regardless would turn this sign's x
  // negative.
  GameObject& plain = world.createObject("Sign");
  plain.addComponent<velora::FlipBillboard>();
  frame();
  EXPECT_GT(sign.transform().lossyScale().x, 0.0f);
  EXPECT_GT(plain.transform().lossyScale().x, 0.0f);
}

TEST_F(Decorations, ScaleOscillationWithoutAPeriodHoldsTheMiddle) {
  GameObject& o = world.createObject("Pulse");
  // Dividing time by this period would give no usable phase; the scale must still be a finite
  // number, here 1.
  o.addComponent<velora::TransformScaleOscillate>()._oscillationPeriod = 0.0f;
  frame();
  EXPECT_TRUE(math::equal(o.transform().localScale(), Vec3(1.0f)));
}

/// A prop held in place with a trigger round it, and a body sliding into it.
struct KnockOver : Decorations {
  // The world owns these objects; the pointers are filled in by SetUp before each test.
  GameObject* prop = nullptr;
  RigidBody* propBody = nullptr;
  velora::EnablePhysicsUponTrigger* release = nullptr;

  void SetUp() override {
    prop = &world.createObject("Cone");
    prop->transform().setPosition({0.0f, 0.0f, 10.0f});
    propBody = &prop->addComponent<RigidBody>();
    // There is no ground here, so once released the prop would otherwise fall out of the mover's
    // path.
    propBody->setUseGravity(false);
    prop->addComponent<BoxCollider>().setSize(Vec3(0.5f));
    release = &prop->addComponent<velora::EnablePhysicsUponTrigger>();
    GameObject& zone = world.createObject("Trigger", &prop->transform());
    auto& trigger = zone.addComponent<BoxCollider>();
    trigger.setTrigger(true);
    // The trigger's near face is at z = 8.5 and the prop's own at 9.75. A mover at 15 m/s needs
    // about five frames between them, so the prop is released before the solid boxes meet.
    trigger.setSize(Vec3(3.0f));
  }
  RigidBody& slideIn(const char* tag) {
    GameObject& other = world.createObject("Mover");
    other.setTag(tag);
    other.transform().setPosition({0.0f, 0.0f, 0.0f});
    auto& body = other.addComponent<RigidBody>();
    body.setUseGravity(false);
    other.addComponent<BoxCollider>().setSize(Vec3(1.0f));
    // Without gravity or obstacles this covers 22.5 m in the 90 frames, well past the prop at 10.
    body.setVelocity({0.0f, 0.0f, 15.0f});
    return body;
  }
};

TEST_F(KnockOver, HeldUntilTheCarTouchesItThenPhysicsTakesOver) {
  // No frame has run yet: the component holds the body from the moment it is added.
  EXPECT_TRUE(propBody->isKinematic());
  slideIn("Car");
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_TRUE(release->Released());
  EXPECT_GT(prop->transform().position().z, 10.5f) << "knocked along by the car";
}

TEST_F(KnockOver, OtherObjectsLeaveItStanding) {
  RigidBody& mover = slideIn("Untagged");
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_FALSE(release->Released());
  EXPECT_TRUE(propBody->isKinematic());
  EXPECT_NEAR(prop->transform().position().z, 10.0f, 1e-4f);
  // The mover crosses the same trigger but has another tag. A kinematic body cannot be pushed, so
  // the mover's centre stays short of about 9.25, where the two boxes touch.
  EXPECT_LT(mover.transform().position().z, 10.0f) << "stopped by a prop that stands fast";
}

} // namespace
