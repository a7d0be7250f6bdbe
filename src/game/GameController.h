#pragma once
// The run controller of a stage scene: finds the stage record, makes the car lose
// grip as the run goes on, ends the run after too long in the air, sets the music's
// loudness from the car's speed, hands the run summary to the player inventory at
// game over, continues a crashed run when asked, and commits the run's coins and
// high score when the scene ends. A continue takes effect at the next physics
// step, wherever in the frame it was granted, so a replay that grants it for the
// same step follows the same run. A replay's controller compares with its
// recording's start and keeps nothing in the player's record.
#include "game/CarCollisionCheck.h"
#include "game/GameState.h"
#include "game/RunSummarizer.h"
#include "records/RunStart.h"

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Handle.h"

#include <optional>

namespace velora {

class CarGameStateManager;
class GameStateController;
class RoadGenerator;
class ScoreController;
class StageConfig;

struct GameControllerSettings {
  engine::Handle<ScoreController> scoreController;
  engine::Handle<RoadGenerator> roadGenerator;
  engine::Curve scoreMultiplierByGrip = engine::Curve::linear(0.0f, 0.35f, 1.0f, 1.0f);
  /// Over seconds in game.
  engine::Curve frictionMultiplierByTime = engine::Curve::linear(0.0f, 1.0f, 800.0f, 0.0f);
  engine::Curve accelerationMultiplierByTime = engine::Curve::linear(0.0f, 1.0f, 800.0f, 1.0f);
  float _minMusicVolume = 0.5f;
  float _maxMusicVolume = 1.0f;
  /// s.
  float maxTimeInAir = 5.0f;
  /// s from a continue until the car is released.
  float runResumeDelaySeconds = 1.0f;
  /// Continues a run allows.
  int maxRunRetries = 1;
  /// Set for a replay: what its recording started from. The run's summaries then
  /// stay here (PendingSummary) and nothing reaches the player's record.
  std::optional<RunStart> replayStart;
};

class GameController : public engine::WithSettings<engine::Component, GameControllerSettings> {
public:
  /// Continues used.
  int runRetries = 0;
  /// s since the car was last grounded.
  float timeInAir = 0.0f;
  /// s in game in this scene; a continue does not reset it.
  float _timeInRun = 0.0f;

  /// Grants a continue: at the next physics step the car goes back onto the
  /// farthest piece reached. Counts against the continues at once.
  void RestartCurrentRun();
  /// A continue is granted and waits for its physics step.
  bool ContinuePending() const { return _continuePending; }
  /// The summary the run would hand in now: the one made at game over, else a fresh one.
  RunSummary PendingSummary() const;
  bool CanRetryCurrentRun() const { return runRetries < maxRunRetries; }
  /// Reloads the stage.
  void Restart();
  void RestoreCarMovement();

  GameStateController* StateController() const;
  CarGameStateManager* CarManager() const;
  const StageConfig* Stage() const { return _stageConfig; }
  /// Why the run is over; none while it goes on.
  RunEndCause EndCause() const { return _endCause; }
  /// The grip multiplier of the latest physics step, [0, 1].
  float Grip() const { return _grip; }

  void awake() override;
  void start() override;
  void update() override;
  void physicsStep() override;
  void onDestroy() override;

private:
  void OnPreStateChange(GameState current, GameState next);
  void OnStateChanged(GameState previous, GameState current);
  void HandInRunSummary();

  engine::Handle<GameStateController> stateController;
  std::optional<RunSummarizer> _runSummarizer;
  const StageConfig* _stageConfig = nullptr;
  engine::Handle<CarGameStateManager> carManager;
  engine::Handle<CarCollisionCheck> _crashCheck;
  RunEndCause _endCause = RunEndCause::none;
  std::optional<RunSummary> _replaySummary;
  bool _continuePending = false;
  float _difficultyScaling = 1.0f;
  float _grip = 1.0f;
};

} // namespace velora
