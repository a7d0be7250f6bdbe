#include "content/scenes/DriveScene.h"

#include "car/CarController.h"
#include "content/GameLayers.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/PlayerDriver.h"
#include "content/cars/ScriptedDriving.h"
#include "content/look/FollowCamera.h"
#include "content/look/Ground.h"
#include "content/look/Look.h"
#include "content/road/EndlessRoad.h"
#include "road/CarTracker.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace content {
namespace {

using namespace engine;

void build(World& world) {
  nameGameLayers(world.module<PhysicsWorld>().layers());
  addDaylight(world);
  buildEndlessRoad(world);

  // The first piece starts at the origin heading +z.
  GameObject& carTemplate = makeCarTemplate(world, ae86(world), true);
  GameObject& car = spawnCar(world, carTemplate, Vec3(0.0f, 0.0f, 4.0f));
  world.destroy(carTemplate);
  auto& tracker = car.addComponent<velora::CarTracker>();

  if (!addScriptedDriving(world, car)) {
    auto& driver = world.createObject("Player Driver").addComponent<PlayerDriver>();
    driver.car = car.getComponent<velora::CarController>();
    driver.tracker = tracker;
  }

  addGround(world, car);
  addFollowCamera(world, car);
}

} // namespace

void registerDriveScene(SceneRegistry& registry) {
  registry.add("drive", build,
               "the ae86 on the endless road: a finger, the mouse, arrows, A/D or a gamepad stick steer, Down lifts "
               "the throttle, Space is the handbrake, R puts the car back on the road");
}

} // namespace content
