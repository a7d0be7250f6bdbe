#pragma once
// The stage scenes: one per stage record, named after its apiName, all built by
// one builder from the stage's road style.
#include <string_view>

namespace engine {
class SceneRegistry;
class World;
} // namespace engine

namespace velora {
class PauseController;
class ScoreController;
class CarCollisionCheck;
class TouchInput;
} // namespace velora

namespace content {

class RunRestartKey;

/// The tags the game looks the run's objects up by.
inline constexpr const char* kTagGameController = "GameController";
inline constexpr const char* kTagScoreController = "ScoreController";
inline constexpr const char* kTagInputController = "InputController";

/// The stage record whose scene is the tutorial ("Tutorial").
inline constexpr const char* kTutorialStage = "tutorial";

/// What a stage's builder made that the screens are wired to.
struct StageParts {
  /// Null in a replay, which plays its run's pauses.
  velora::PauseController* pause = nullptr;
  velora::ScoreController* score = nullptr;
  velora::CarCollisionCheck* crash = nullptr;
  velora::TouchInput* touch = nullptr;
  /// R and Enter retry from the game-over screen (with the run only).
  RunRestartKey* restartKey = nullptr;
  /// The run is a replay of a recorded one.
  bool replay = false;
};

/// The road, the selected car, the score, input and pause controllers and the camera
/// of the stage with this apiName; with the run controller (and the autopilot when
/// the launch options ask for one) when `withRun`.
StageParts buildStageParts(engine::World& world, std::string_view apiName, bool withRun);

/// Builds the stage scene of the stage with this apiName: its road, the player's
/// selected car, the run, score, input and pause controllers, the camera, the
/// autopilot when the launch options ask for one, the recorder of the run and the
/// ghost of the stage and seed's kept best. The RunArchive system's request for
/// the stage gives the seed (the daily, a challenge) or a run to replay instead.
void buildStageScene(engine::World& world, std::string_view apiName);

/// One scene per stage record, plus "empty", which a scripted run leaves a stage for.
void registerStageScenes(engine::SceneRegistry& registry);

} // namespace content
