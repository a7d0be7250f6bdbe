// The default scene as a player meets it: the car drives off on the endless road,
// turns the way the held key says and goes back on the road when asked, or when
// it falls below the scene.
#include "car/CarController.h"
#include "content/Content.h"
#include "content/cars/CarFloor.h"
#include "road/CarTracker.h"

#include "engine/core/Log.h"

#include "engine/core/ScriptedInput.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

struct DriveScene : ::testing::Test {
  testing_support::TestWorld world;
  ScriptedInput* input = nullptr;
  void SetUp() override {
    content::registerScenes(world.sceneRegistry());
    auto scripted = std::make_unique<ScriptedInput>();
    input = scripted.get();
    world.setInputBackend(std::move(scripted));
    ASSERT_TRUE(world.loadScene("drive"));
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
  }
  velora::CarController* car() const { return world.findObjectOfType<velora::CarController>(); }
};

TEST_F(DriveScene, HeldKeysSteerAndRPutsTheCarBack) {
  run(1);
  ASSERT_NE(car(), nullptr);
  const Vec3 startForward = car()->transform().forward();
  run(120); // throttle is held by default
  EXPECT_GT(math::magnitude(car()->GetVelocity()), 10.0f);

  const long now = world.time().frameCount();
  input->keyDown(now + 1, Key::right);
  input->keyUp(now + 40, Key::right);
  run(40);
  // A positive angle about +y turns +z towards +x: to the right.
  EXPECT_GT(math::signedAngle(startForward, car()->transform().forward(), math::kUp), 5.0f);

  input->keyDown(world.time().frameCount() + 1, Key::r);
  run(1);
  EXPECT_LT(math::magnitude(car()->GetVelocity()), 1.0f);
  run(30);
  EXPECT_TRUE(car()->IsGrounded()) << "put back onto the road, not beside or above it";
}

TEST_F(DriveScene, ACarBelowTheSceneIsPutBackOnTheRoad) {
  run(120);
  ASSERT_NE(car(), nullptr);
  const int reached = car()->getComponent<velora::CarTracker>()->GetMaxRoadSectionN();
  ASSERT_GE(reached, 0);
  LogCapture log;
  car()->SetPositionByCenter(car()->transform().position() + Vec3(0.0f, -60.0f, 0.0f)); // through the field
  run(1);
  EXPECT_EQ(log.count("CarFloor: the car fell below -30 m; put it back on the road"), 1);
  run(60);
  EXPECT_TRUE(car()->IsGrounded());
  EXPECT_GE(car()->getComponent<velora::CarTracker>()->GetCurrentSectionN(), reached - 1);
  EXPECT_EQ(content::CarFloor::Of(world).Catches(), 1);
}

} // namespace
