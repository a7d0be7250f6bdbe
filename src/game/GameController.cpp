/*
 * Runs a stage through the state controller's two events: the pre-change event takes the run
 * summary, and the change event either halts the car or, on a continue, puts it back and schedules
 * its release. Each physics step first carries out a granted continue, then checks the time in the
 * air, then derives the grip from the time in game and sets the car's handling, the score
 * multiplier and the music's loudness. When the scene ends, a run still in progress hands in its
 * summary here, and outside a replay the inventory applies and saves it.
 */
#include "game/GameController.h"

#include "app/ActiveScene.h"
#include "app/MySceneManager.h"
#include "game/CarGameStateManager.h"
#include "game/GameStateController.h"
#include "game/RunAudio.h"
#include "game/ScoreController.h"
#include "game/StageConfig.h"
#include "inventory/CarFamily.h"
#include "inventory/PlayerInventory.h"
#include "road/RoadGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

#include <algorithm>

namespace velora {

GameStateController* GameController::StateController() const { return stateController.get(); }

CarGameStateManager* GameController::CarManager() const { return carManager.get(); }

void GameController::awake() {
  stateController = getComponent<GameStateController>();
  const std::string scene = ActiveSceneName(world());
  _stageConfig = FindStageConfig(world(), scene);
  if (!_stageConfig) engine::log::error("Could not find StageConfig for stage \"" + scene + "\".");
  _runSummarizer.emplace(world(), scoreController.get(), replayStart);
  if (GameStateController* state = stateController.get()) {
    state->preOnGameStateChanged.subscribe(*this, [this](GameState c, GameState n) { OnPreStateChange(c, n); });
    state->onGameStateChanged.subscribe(*this, [this](GameState p, GameState c) { OnStateChanged(p, c); });
  }
  // A replay takes the scaling from its recording, since the car family selected now may differ
  // and would change how fast the grip fades.
  if (replayStart) _difficultyScaling = replayStart->difficultyScaling;
  else if (PlayerInventory* inventory = PlayerInventory::Instance(world()))
    if (const CarFamily* family = inventory->SelectedCarGroup())
      _difficultyScaling = family->DifficultyScalingEffectMultiplier;
}

void GameController::start() {
  if (engine::GameObject* car = world().findWithTag("Car")) {
    carManager = car->getComponent<CarGameStateManager>();
    _crashCheck = car->getComponent<CarCollisionCheck>();
  }
  // Released directly, because the state normally starts as inGame: the SetState below then raises
  // only the pre-change event, and OnStateChanged does not run.
  if (CarGameStateManager* car = carManager.get()) car->RestoreCarMovementAndEffects();
  if (GameStateController* state = stateController.get()) state->SetState(GameState::inGame);
  world().time().setTimeScale(1.0f);
  if (auto* screen = world().findModule<engine::Screen>()) screen->setTargetFrameRate(screen->refreshRate());
}

void GameController::update() {
  const GameStateController* state = stateController.get();
  // Stands still after a crash, so waiting at the game-over screen costs no grip on a continue.
  if (state && state->State() == GameState::inGame) _timeInRun += time().deltaTime();
}

void GameController::physicsStep() {
  // Comes before the air check: the change to inGame resets timeInAir, so a run that ended in the
  // air is not ended again in this same step.
  if (_continuePending) {
    _continuePending = false;
    if (GameStateController* state = stateController.get()) state->SetState(GameState::inGame);
  }
  CarGameStateManager* car = carManager.get();
  const float dt = time().fixedDeltaTime();
  timeInAir += dt;
  if (car && car->IsGrounded()) timeInAir = 0.0f;
  if (timeInAir > maxTimeInAir)
    if (GameStateController* state = stateController.get()) {
      // Set before SetState, because OnStateChanged looks up the crash cause only if none is set
      // yet. The inGame test keeps a car still airborne after a wall crash from changing the cause
      // to air.
      if (state->State() == GameState::inGame) _endCause = RunEndCause::air;
      state->SetState(GameState::postGame);
    }

  // The scaling stretches time: with the default curve, 200 s at scaling 1 gives 0.75, and at
  // scaling 2 it reads the curve at 400 s and gives 0.5.
  _grip = frictionMultiplierByTime.evaluate(_timeInRun * _difficultyScaling);
  const float stageAcceleration = _stageConfig ? _stageConfig->CarAccelerationMultiplier : 1.0f;
  const float stageTopSpeed = _stageConfig ? _stageConfig->CarTopSpeedMultiplier : 1.0f;
  const float stageFriction = _stageConfig ? _stageConfig->CarFrictionMultiplier : 1.0f;
  if (car)
    car->SetHandlingMultipliers(std::max(0.0f, accelerationMultiplierByTime.evaluate(_timeInRun) * stageAcceleration),
                                stageTopSpeed, std::max(0.0f, _grip * stageFriction));
  // Uses the grip without the stage's friction factor. By the default curve a grip of 0.75 gives
  // 0.35 + 0.65 x 0.75, about 0.84.
  if (ScoreController* score = scoreController.get()) score->GameControllerMultiplier = scoreMultiplierByGrip.evaluate(_grip);
  const float speed = car ? std::clamp(car->GetSpeedDecimal(), 0.0f, 1.0f) : 0.0f;
  // Speed is clamped to [0, 1] so a car above its top speed cannot exceed the maximum: with 0.5
  // and 1.0 as limits, 40% of top speed gives 0.7.
  RunAudio::SetMusicSpeedVolume(world(), _minMusicVolume + (_maxMusicVolume - _minMusicVolume) * speed);
}

void GameController::HandInRunSummary() {
  if (!_runSummarizer) return;
  RunSummary summary = _runSummarizer->GetRunSummary();
  if (replayStart) {
    // Kept here so that PendingSummary returns the figures of the crash, while the inventory stays
    // untouched.
    _replaySummary = summary;
    return;
  }
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  if (!inventory) return;
  // After a continue the pending summary is this run's own: the coins an
  // advertisement doubled on it stay earned in the summary that replaces it.
  if (runRetries > 0 && !inventory->hasRunSummaryBeenApplied)
    summary.AdBonusCoinsCarried = ObfuscatedInt(inventory->LastRunSummary.AdBonusCoins());
  inventory->SetNewRunSummary(summary);
}

RunSummary GameController::PendingSummary() const {
  const GameStateController* state = stateController.get();
  const bool over = state && state->State() == GameState::postGame;
  if (over && replayStart && _replaySummary) return *_replaySummary;
  // After game over the inventory's copy is returned, since it may carry changes made after the
  // hand-in, such as doubled coins; a fresh summary would lack them.
  if (over && !replayStart)
    if (const PlayerInventory* inventory = PlayerInventory::Instance(world())) return inventory->LastRunSummary;
  return _runSummarizer ? _runSummarizer->GetRunSummary() : RunSummary();
}

void GameController::OnPreStateChange(GameState current, GameState next) {
  // Only the change into postGame makes a summary: a further game-over signal
  // (still on the roof, still in the air, the wall again) must not replace the
  // pending one and lose the doubled-coins mark set on it.
  if (next == GameState::postGame && current != GameState::postGame) HandInRunSummary();
}

void GameController::OnStateChanged(GameState previous, GameState current) {
  ScoreController* score = scoreController.get();
  RoadGenerator* road = roadGenerator.get();
  CarGameStateManager* car = carManager.get();
  if (current == GameState::postGame) {
    // Already air when the air check ended the run; otherwise the crash check knows the cause,
    // with wall as the fallback when the car has no such component.
    if (_endCause == RunEndCause::none)
      _endCause = _crashCheck ? _crashCheck->lastCause : RunEndCause::wall;
    if (car) car->BringCarToHaltWhileGameOver();
    RunAudio::SetGameOverMusic(world(), true);
    if (score) score->setEnabled(false);
    if (road) road->setEnabled(false);
    return;
  }
  // Cleared on the way back into the run, or the next crash would keep this one's cause.
  _endCause = RunEndCause::none;
  RunAudio::SetGameOverMusic(world(), false);
  if (score) score->setEnabled(true);
  if (road) road->setEnabled(true);
  if (previous == GameState::postGame && car) {
    // Frozen where it is put until the release, even if the halt had not finished.
    car->StopHalting();
    // The halt is stopped first so that it cannot go on changing the car during the move; the
    // effects are cleared after the move.
    car->StopMovementAndEffects();
    car->ReturnCarToSafePosition();
    car->ClearEffects();
    timeInAir = 0.0f;
    // Drops a release still waiting from an earlier continue, which would otherwise free the car
    // before this delay has passed.
    cancelInvokes();
    invoke([this] { RestoreCarMovement(); }, runResumeDelaySeconds);
  }
}

void GameController::RestartCurrentRun() {
  runRetries += 1;
  // Only a request: physicsStep makes the state change. The limit is not applied here, so callers
  // ask CanRetryCurrentRun first.
  _continuePending = true;
}

void GameController::Restart() {
  const std::string scene = ActiveSceneName(world());
  if (MySceneManager* scenes = MySceneManager::Instance(world())) scenes->ChangeScene(scene, true);
  else world().loadScene(scene);
}

void GameController::RestoreCarMovement() {
  if (CarGameStateManager* car = carManager.get()) car->RestoreCarMovementAndEffects();
}

void GameController::onDestroy() {
  const GameStateController* state = stateController.get();
  // In postGame the summary was handed in at the crash, and a second one would replace it along
  // with any doubled coins.
  if (!state || state->State() == GameState::inGame) HandInRunSummary();
  if (replayStart) return;
  if (PlayerInventory* inventory = PlayerInventory::Instance(world())) {
    inventory->ApplyRunSummary();
    inventory->Save();
  }
  // Undoes the speed-dependent level left by the last physics step.
  RunAudio::SetMusicSpeedVolume(world(), 1.0f);
}

} // namespace velora
