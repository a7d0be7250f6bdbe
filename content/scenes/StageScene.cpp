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
#include "content/cars/GhostCarModel.h"
#include "content/scenes/GhostGapScreen.h"
#include "content/scenes/ReplayControls.h"
#include "game/CarCollisionCheck.h"
#include "game/CarGameStateManager.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "game/PauseController.h"
#include "game/ScoreController.h"
#include "inventory/PlayerInventory.h"
#include "inventory/CarFamily.h"
#include "inventory/CarInventoryGS.h"
#include "inventory/GameSettings.h"
#include "replay/GhostCar.h"
#include "replay/RunArchive.h"
#include "replay/RunRecorder.h"
#include "replay/RunReplayer.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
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

/// The family of this name (ignoring case), or null.
velora::CarFamily* FindFamily(World& world, std::string_view name) {
  if (auto* cars = velora::CarInventoryGS::Instance(world))
    for (velora::CarFamily* f : cars->Cars)
      if (f && engine::equalsIgnoreCase(f->ApiName, name)) return f;
  return nullptr;
}

/// A recorded run's car and colour; the selected car, with a warning, when this game has no such car.
velora::CarConfiguration& RecordedCar(World& world, const velora::RunRecording& run) {
  if (velora::CarFamily* f = FindFamily(world, run.car); f && !f->StoreConfigurations.empty()) {
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, run.colour)),
                                                f->StoreConfigurations.size() - 1);
    if (velora::CarConfiguration* c = f->StoreConfigurations[i].CarConfiguration) return *c;
  }
  engine::log::warning("Replay: this game has no car \"" + run.car + "\"; the selected car stands in for it");
  return SelectedCar(world);
}

/// The road's seed: a replay's, a request's (the daily, a challenge), the launch's, else a new one.
std::uint32_t RunSeed(World& world, const velora::RunRequest* request, const LaunchOptions* launch) {
  if (request && request->replay) return request->replay->seed;
  if (request && request->seed) return *request->seed;
  if (launch && launch->seed) return static_cast<std::uint32_t>(*launch->seed);
  return static_cast<std::uint32_t>(world.random().next() >> 32);
}

velora::RecordedPilot PilotOf(const LaunchOptions* launch) {
  if (!launch || !launch->autopilot) return velora::RecordedPilot::none;
  return *launch->autopilot == AutopilotSkill::novice() ? velora::RecordedPilot::novice : velora::RecordedPilot::skilled;
}

/// The ghost of the stage and seed's kept best, when there is one and the player wants ghosts.
velora::GhostCar* AddGhost(World& world, std::string_view stage, std::uint32_t seed, velora::ScoreController& score) {
  auto* archive = velora::RunArchive::Instance(world);
  const auto* settings = velora::GameSettings::Instance(world);
  if (!archive || (settings && !settings->ghostsOn)) return nullptr;
  velora::KeptRuns::Lookup kept = archive->KeptBest(stage, seed);
  if (!kept.run) return nullptr;
  std::vector<velora::GhostPose> poses;
  if (!velora::DecodePoseTrack(kept.run->poses, poses) || poses.empty()) return nullptr;
  return &addGhostCar(world, RecordedCar(world, *kept.run), std::move(poses), &score);
}

} // namespace

StageParts buildStageParts(World& world, std::string_view apiName, bool withRun) {
  const StageRoadStyle& style = stageRoadStyle(apiName);
  nameGameLayers(world.module<PhysicsWorld>().layers());
  applyStageLook(world, style.look);
  StageParts parts;

  // A replay plays a recorded run again; any other run is recorded.
  const auto* launch = world.findModule<LaunchOptions>();
  auto* archive = velora::RunArchive::Instance(world);
  const velora::RunRequest* request = withRun && archive ? archive->RequestFor(apiName) : nullptr;
  const std::shared_ptr<const velora::RunRecording> replay = request ? request->replay : nullptr;
  const std::uint32_t seed = RunSeed(world, request, launch);
  const int dailyDay = request && !replay ? request->dailyDay : -1;
  const std::optional<int> targetScore = request && !replay ? request->targetScore : std::nullopt;
  parts.replay = replay != nullptr;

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
    // R and Enter retry from the game-over screen, as its retry button does (a replay has neither).
    if (!replay) {
      parts.restartKey = &gameObject.addComponent<RunRestartKey>();
      parts.restartKey->game = *game;
    }
  }
  GameObject& scoreObject = world.createObject("ScoreController", scoreParent);
  scoreObject.setTag(kTagScoreController);
  auto& score = scoreObject.addComponent<velora::ScoreController>();
  // Points per unit of drift (degrees times m/s): a held drift of 25 degrees at
  // 20 m/s earns 10 points a second at the first multiplier.
  score._masterMultiplier = 0.02f;
  if (game) game->scoreController = score;
  // A replay compares with its recording's start, and cannot be paused: it plays its run's pauses.
  if (replay) {
    game->replayStart = replay->start;
    score.replayHighScore = replay->start.highScore;
  } else {
    parts.pause = &world.createObject("PauseController").addComponent<velora::PauseController>();
  }
  parts.score = &score;

  velora::RoadGenerator& road = buildEndlessRoad(world, style, seed);
  if (game) game->roadGenerator = road;
  // A run starts on the stage's opening (a straight, its first template, unless the
  // stage says more), with room behind the car.
  road.piecesToPlaceFirst.clear();
  for (int piece : style.opening) road.piecesToPlaceFirst.push_back({false, piece});
  addStageScenery(world, road, style, seed);

  // The first piece starts at the origin heading +z; the camera behind the car
  // stands clear of the rear barrier across its start.
  velora::CarConfiguration& carRecord = replay ? RecordedCar(world, *replay) : SelectedCar(world);
  GameObject& carTemplate = makeCarTemplate(world, carRecord, /*playersCar*/ !replay);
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
  auto& touch = inputObject.addComponent<velora::TouchInput>();
  parts.touch = &touch;
  auto& input = inputObject.addComponent<velora::CarInputController>();

  // A replay of the autopilot's run watches with it, measuring what it measured.
  const velora::RecordedPilot pilotKind = !state ? velora::RecordedPilot::none : replay ? replay->pilot : PilotOf(launch);
  Autopilot* pilot = nullptr;
  if (pilotKind != velora::RecordedPilot::none) {
    pilot = &world.createObject("Autopilot").addComponent<Autopilot>();
    pilot->generator = road;
    pilot->car = car.getComponent<velora::CarController>();
    pilot->tracker = tracker;
    pilot->input = input;
    pilot->state = *state;
    pilot->skill = pilotKind == velora::RecordedPilot::novice ? AutopilotSkill::novice() : AutopilotSkill::skilled();
    pilot->seed = launch && launch->seed ? static_cast<std::uint32_t>(*launch->seed) : 0u;
    pilot->drives = !replay;
    if (!replay && launch && launch->quitWhenRunEnds) pilot->quitAfterRunSeconds = 2.0f;
  }

  velora::GhostCar* ghost = replay || !game ? nullptr : AddGhost(world, apiName, seed, score);
  addGround(world, car, style.look);
  addChaseCamera(world, car);
  if (!game) return parts;

  // Last, so it sees every other part of the frame done.
  if (replay) {
    auto& replayer = world.createObject("RunReplayer").addComponent<velora::RunReplayer>();
    replayer.game = *game;
    replayer.input = input;
    replayer.touch = touch;
    replayer.recording = replay;
    replayer.quitAtEnd = launch && launch->quitWhenRunEnds;
    addReplayControls(world, replayer);
    return parts;
  }
  auto& recorder = world.createObject("RunRecorder").addComponent<velora::RunRecorder>();
  recorder.game = *game;
  recorder.state = *state;
  recorder.score = score;
  recorder.input = input;
  recorder.touch = touch;
  recorder.car = car;
  recorder.stage = std::string(apiName);
  recorder.seed = seed;
  recorder.pilot = pilotKind;
  recorder.dailyDay = dailyDay;
  if (auto* inventory = velora::PlayerInventory::Instance(world))
    if (const velora::CarFamily* family = inventory->SelectedCarGroup()) {
      recorder.carName = engine::toLower(family->ApiName);
      recorder.colour = inventory->GetCarColorIndex(recorder.carName);
    }
  if (recorder.carName.empty()) recorder.carName = velora::PlayerInventory::defaultCar;
  if (pilot) pilot->recorder = recorder;
  if (ghost || targetScore) addGhostGapDisplay(world, ghost, targetScore, score, dailyDay >= 0);
  return parts;
}

void buildStageScene(World& world, std::string_view apiName) {
  StageParts parts = buildStageParts(world, apiName, true);
  // The screens last: they find the run's objects by their tags.
  buildStageHud(world, std::string(apiName).c_str(), parts.pause);
  // A replay offers no game over (its continues and coins are the recording's) and no pause.
  if (parts.replay) return;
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
