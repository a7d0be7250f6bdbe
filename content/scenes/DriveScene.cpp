/*
 * Puts the ae86 on an endless road in a stage's style and picks who steers it. Each scene here
 * goes through build(): the look, road and scenery come first, then the car and its tracker, then
 * one driver wired to both, and finally the ground and the chase camera. "drive" uses the default
 * style with the player, while the "cruise-" scenes and buildCruiseScene() use the autopilot.
 */
#include "content/scenes/DriveScene.h"

#include "car/CarController.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/PlayerDriver.h"
#include "content/cars/ScriptedDriving.h"
#include "content/cars/models/CarModelFit.h"
#include "content/common/GameLayers.h"
#include "content/look/CarNightLights.h"
#include "content/look/ChaseCamera.h"
#include "content/look/Ground.h"
#include "content/look/StageLook.h"
#include "content/road/CenterLineDriver.h"
#include "content/road/EndlessRoad.h"
#include "content/road/StageRoadStyle.h"
#include "content/scenery/StageScenery.h"
#include "road/CarTracker.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace content {
namespace {

using namespace engine;

enum class Driver { player, autopilot };

/// m along the first piece, which starts at the origin heading +z: the camera
/// behind the car stands clear of the rear barrier across the piece's start.
constexpr float kStartDistance = 8.0f;

// The first piece must be requested on the generator before the world starts running. The template
// is needed only until the car has been copied from it, so it is destroyed straight after.
void build(World& world, const StageRoadStyle& style, Driver driverKind) {
  nameGameLayers(world.module<PhysicsWorld>().layers());
  applyStageLook(world, style.look);
  velora::RoadGenerator& generator = buildEndlessRoad(world, style);
  // A run starts on a straight, every stage's first template, with room behind the car.
  generator.piecesToPlaceFirst = {{false, 0}};
  addStageScenery(world, generator, style);

  velora::CarConfiguration& carRecord = ae86(world);
  GameObject& carTemplate = makeCarTemplate(world, carRecord, driverKind == Driver::player);
  GameObject& car = spawnCar(world, carTemplate, Vec3(0.0f, 0.0f, kStartDistance));
  world.destroy(carTemplate);
  if (style.look.night) addCarNightLights(world, car, CarModelFit::of(carRecord).groundY);
  auto& tracker = car.addComponent<velora::CarTracker>();

  // The autopilot is chosen before scripted driving is even asked for, so a script cannot take
  // over a cruise scene. For the player, addScriptedDriving() is tried first and PlayerDriver is
  // added only when it returns false; two drivers would compete for one controller.
  if (driverKind == Driver::autopilot) {
    auto& driver = world.createObject("Autopilot").addComponent<CenterLineDriver>();
    driver.generator = generator;
    driver.car = car.getComponent<velora::CarController>();
    driver.tracker = tracker;
  } else if (!addScriptedDriving(world, car)) {
    auto& driver = world.createObject("Player Driver").addComponent<PlayerDriver>();
    driver.car = car.getComponent<velora::CarController>();
    driver.tracker = tracker;
  }

  addGround(world, car, style.look);
  addChaseCamera(world, car);
}

} // namespace

// Gives other scenes the cruise as a backdrop: the intro builds its title over it.
void buildCruiseScene(World& world, const StageRoadStyle& style) { build(world, style, Driver::autopilot); }

void registerDriveScene(SceneRegistry& registry) {
  registry.add(
      "drive", [](World& world) { build(world, defaultStageRoadStyle(), Driver::player); },
      "the ae86 on the endless road: a finger, the mouse, arrows, A/D or a gamepad stick steer, Down lifts "
      "the throttle, Space is the handbrake, R puts the car back on the road");
  for (const StageRoadStyle& style : stageRoadStyles()) {
    // The lambda runs later, when the scene is built, and keeps just this pointer. The list of
    // styles must therefore stay in place for as long as the registry can build scenes.
    const StageRoadStyle* s = &style;
    registry.add(
        "cruise-" + style.apiName, [s](World& world) { build(world, *s, Driver::autopilot); },
        "the ae86 drifts along the " + style.apiName + " road by itself, seen by the chase camera");
  }
}

} // namespace content
