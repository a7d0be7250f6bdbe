#pragma once
// Takes the snapshot of a run from the score controller and the player inventory.
#include "records/RunStart.h"
#include "records/RunSummary.h"

#include "engine/core/Handle.h"

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace velora {

class ScoreController;

class RunSummarizer {
public:
  /// `replayStart`: a replay's coins and high score to compare with, in place of the player's.
  RunSummarizer(engine::World& world, ScoreController* scoreController, std::optional<RunStart> replayStart = {});

  /// A fresh summary, with the doubled-coins mark clear.
  RunSummary GetRunSummary() const;
  /// The apiName of the active scene's stage record, or empty.
  std::string GetCurrentStageApiName() const;

private:
  engine::World& _world;
  engine::Handle<ScoreController> _scoreController;
  std::optional<RunStart> _replayStart;
};

} // namespace velora
