#include "content/scenes/StageScene.h"
#include "content/scenes/RunRestartKey.h"

#include "car/CarController.h"
#include "car/CarInputController.h"
#include "car/TouchInput.h"
#include "content/audio/GameSounds.h"
#include "content/cars/Ae86.h"
#include "content/cars/Autopilot.h"
#include "content/cars/CarTemplate.h"
#include "content/cars/models/CarModelFit.h"
#include "content/common/GameLayers.h"
#include "content/common/LaunchOptions.h"
#include "content/look/CarNightLights.h"
#include "content/look/ChaseCamera.h"
#include "content/look/Ground.h"
#include "content/look/StageLook.h"
#include "content/road/EndlessRoad.h"
#include "content/road/StageRoadStyle.h"
#include "content/scenery/StageScenery.h"
#include "content/stages/Stages.h"
#include "content/ui/GameOverScreen.h"
#include "content/ui/PauseOverlay.h"
#include "content/ui/StageHud.h"
#include "game/CarCollisionCheck.h"
#include "game/CarGameStateManager.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "game/PauseController.h"
#include "game/ScoreController.h"
#include "inventory/PlayerInventory.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace content {

using namespace engine;

namespace {

/// m along the first piece where the car starts.
constexpr float kStartDistance = 8.0f;

/// The player's selected car, or the ae86 in a world without the game's systems.
velora::CarConfiguration& SelectedCar(World& world) {
  if (auto* inventory = velora::PlayerInventory::Instance(world))
    if (velora::CarConfiguration* c = inventory->SelectedCarConfiguration()) return *c;
  return ae86(world);
}

} // namespace

StageParts buildStageParts(World& world, std::string_view apiName, bool withRun) {
  const StageRoadStyle& style = stageRoadStyle(apiName);
  nameGameLayers(world.module<PhysicsWorld>().layers());
  applyStageLook(world, style.look);
  StageParts parts;

  // The run controller first: it is torn down first when the stage is left, while
  // the score it summarises still stands (the score controller sits below it).
  velora::GameController* game = nullptr;
  velora::GameStateController* state = nullptr;
  Transform* scoreParent = nullptr;
  if (withRun) {
    GameObject& gameObject = world.createObject("GameController");
    gameObject.setTag(kTagGameController);
    state = &gameObject.addComponent<velora::GameStateController>();
    game = &gameObject.addComponent<velora::GameController>();
    scoreParent = &gameObject.transform();
    // R and Enter retry from the game-over screen, as its retry button does.
    parts.restartKey = &gameObject.addComponent<RunRestartKey>();
    parts.restartKey->game = *game;
  }
  GameObject& scoreObject = world.createObject("ScoreController", scoreParent);
  scoreObject.setTag(kTagScoreController);
  auto& score = scoreObject.addComponent<velora::ScoreController>();
  // Points per unit of drift (degrees times m/s): a held drift of 25 degrees at
  // 20 m/s earns 10 points a second at the first multiplier.
  score._masterMultiplier = 0.02f;
  if (game) game->scoreController = score;
  parts.pause = &world.createObject("PauseController").addComponent<velora::PauseController>();
  parts.score = &score;

  velora::RoadGenerator& road = buildEndlessRoad(world, style);
  if (game) game->roadGenerator = road;
  // A run starts on the stage's opening (a straight, its first template, unless the
  // stage says more), with room behind the car.
  road.piecesToPlaceFirst.clear();
  for (int piece : style.opening) road.piecesToPlaceFirst.push_back({false, piece});
  addStageScenery(world, road, style);

  // The first piece starts at the origin heading +z; the camera behind the car
  // stands clear of the rear barrier across its start.
  velora::CarConfiguration& carRecord = SelectedCar(world);
  GameObject& carTemplate = makeCarTemplate(world, carRecord, /*playersCar*/ true);
  GameObject& car = spawnCar(world, carTemplate, Vec3(0.0f, 0.0f, kStartDistance));
  world.destroy(carTemplate);
  if (style.look.night) addCarNightLights(world, car, CarModelFit::of(carRecord).groundY);
  auto& tracker = car.addComponent<velora::CarTracker>();
  car.addComponent<velora::CarGameStateManager>();
  auto& crash = car.addComponent<velora::CarCollisionCheck>();
  crash._collidableLayer = LayerMask::of(kLayerWalls);
  // m/s of speed lost to the wall: a brush of paint still counts, a resting touch does not.
  crash._minImpulse = 0.3f;
  parts.crash = &crash;
  addCarImpactSounds(car, crash._collidableLayer, crash._minImpulse);

  GameObject& inputObject = world.createObject("InputController");
  inputObject.setTag(kTagInputController);
  parts.touch = &inputObject.addComponent<velora::TouchInput>();
  auto& input = inputObject.addComponent<velora::CarInputController>();

  const auto* launch = world.findModule<LaunchOptions>();
  if (launch && launch->autopilot && state) {
    auto& pilot = world.createObject("Autopilot").addComponent<Autopilot>();
    pilot.generator = road;
    pilot.car = car.getComponent<velora::CarController>();
    pilot.tracker = tracker;
    pilot.input = input;
    pilot.state = *state;
    pilot.skill = *launch->autopilot;
    pilot.seed = launch->seed ? static_cast<std::uint32_t>(*launch->seed) : 0u;
    if (launch->quitWhenRunEnds) pilot.quitAfterRunSeconds = 2.0f;
  }

  addGround(world, car, style.look);
  addChaseCamera(world, car);
  return parts;
}

void buildStageScene(World& world, std::string_view apiName) {
  StageParts parts = buildStageParts(world, apiName, true);
  // The screens last: they find the run's objects by their tags.
  buildStageHud(world, std::string(apiName).c_str(), parts.pause);
  engine::ui::FocusScope& gameOver = buildGameOverScreen(world);
  if (parts.restartKey) parts.restartKey->screen = gameOver;
  buildPauseOverlay(world, *parts.pause);
}

void registerStageScenes(SceneRegistry& registry) {
  for (const std::string& name : stageApiNames()) {
    if (name == kTutorialStage) continue; // its scene is the tutorial's
    registry.add(
        name, [name](World& world) { buildStageScene(world, name); }, "the stage " + name + ": a run on its road");
  }
  registry.add(
      "empty", [](World&) {}, "nothing: what a scripted run leaves its stage for");
}

} // namespace content
