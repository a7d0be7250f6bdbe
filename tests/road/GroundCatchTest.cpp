// The field under the road catches a car that leaves it: the car comes to rest on
// it instead of falling, but counts as airborne (so a run's air rule ends the run)
// and is over no road piece and no surface (so it scores nothing).
#include "car/CarController.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"
#include "content/common/GameLayers.h"
#include "content/look/Ground.h"
#include "content/road/EndlessRoad.h"
#include "road/CarTracker.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

TEST(GroundCatch, ACarBesideTheRoadRestsOnTheFieldAirborneAndOffTheRoad) {
  testing_support::TestWorld world;
  velora::CarController* car = nullptr;
  velora::CarTracker* tracker = nullptr;
  world.sceneRegistry().add("ground-catch", [&](World& w) {
    content::nameGameLayers(w.module<PhysicsWorld>().layers());
    content::buildEndlessRoad(w);
    GameObject& carTemplate = content::makeCarTemplate(w, content::ae86(w));
    // Well to the side of the first piece, above the field, as after flying off the road.
    GameObject& carObject = content::spawnCar(w, carTemplate, Vec3(40.0f, 3.0f, 10.0f));
    w.destroy(carTemplate);
    car = carObject.getComponent<velora::CarController>();
    tracker = &carObject.addComponent<velora::CarTracker>();
    content::addGround(w, carObject);
  });
  ASSERT_TRUE(world.loadScene("ground-catch"));
  for (int f = 0; f < 180; ++f) world.frame(1.0f / 60.0f);

  EXPECT_NEAR(car->transform().position().y, -0.5f, 0.3f) << "resting on the field";
  EXPECT_LT(math::magnitude(car->GetVelocity()), 0.5f);
  EXPECT_FALSE(car->IsGrounded());
  for (velora::SurfaceType s : car->GetWheelSurfaceTypes()) EXPECT_EQ(s, velora::SurfaceType::none);
  EXPECT_EQ(tracker->GetCurrentSectionN(), -1);
}

} // namespace
