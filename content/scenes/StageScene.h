#pragma once
// The stage scenes: one per stage record, named after its apiName, all built by
// one builder from the stage's road style.
#include <string_view>

namespace engine {
class SceneRegistry;
class World;
} // namespace engine

namespace content {

/// The tags the game looks the run's objects up by.
inline constexpr const char* kTagGameController = "GameController";
inline constexpr const char* kTagScoreController = "ScoreController";
inline constexpr const char* kTagInputController = "InputController";

/// Builds the stage scene of the stage with this apiName: its road, the player's
/// selected car, the run, score, input and pause controllers, the camera, the
/// autopilot when the launch options ask for one, the recorder of the run and the
/// ghost of the stage and seed's kept best. The RunArchive system's request for
/// the stage gives the seed (the daily, a challenge) or a run to replay instead.
void buildStageScene(engine::World& world, std::string_view apiName);

/// One scene per stage record, plus "empty", which a scripted run leaves a stage for.
void registerStageScenes(engine::SceneRegistry& registry);

} // namespace content
