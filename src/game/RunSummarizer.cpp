/*
 * Assembles a summary from the score controller's current figures and from what the player had
 * before the run, which a replay takes from its recording instead of the inventory. Nothing is
 * cached, so calls made during a run can differ. Without a score controller or an inventory the
 * figures they supply stay at zero or their defaults.
 */
#include "game/RunSummarizer.h"

#include "app/ActiveScene.h"
#include "game/ScoreController.h"
#include "game/StageConfig.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

namespace velora {

RunSummarizer::RunSummarizer(engine::World& world, ScoreController* scoreController, std::optional<RunStart> replayStart)
    : _world(world), _scoreController(scoreController), _replayStart(replayStart) {}

std::string RunSummarizer::GetCurrentStageApiName() const {
  const StageConfig* stage = FindStageConfig(_world, ActiveSceneName(_world));
  return stage ? stage->apiName : std::string();
}

RunSummary RunSummarizer::GetRunSummary() const {
  RunSummary s;
  const ScoreController* score = _scoreController.get();
  PlayerInventory* inventory = PlayerInventory::Instance(_world);
  const int points = score ? score->GetRunScore() : 0;
  if (score) {
    s.DistanceTravelledKm = score->DistanceTravelledKm();
    s.Duration = score->RunDuration();
  }
  s.Score = ObfuscatedInt(points);
  // The inventory is asked under the scene's lower-case name, the same key ScoreController::Save
  // writes to.
  if (_replayStart) s.OldHighScore = ObfuscatedInt(_replayStart->highScore);
  else s.OldHighScore = ObfuscatedInt(inventory ? inventory->GetHighScore(engine::toLower(ActiveSceneName(_world))) : 0);
  // The coins come from the score controller's own conversion, whatever its rate.
  s.CoinsEarnedNoBonus = ObfuscatedInt(score ? score->GetCoinValue(points) : 0);
  if (_replayStart) s.OldCoinTotal = ObfuscatedInt(_replayStart->coins);
  else s.OldCoinTotal = inventory ? inventory->Coins().GetCopy() : ObfuscatedInt(0);
  // Trick points were also added to the score, so the coins converted from the score above already
  // count them.
  s.TrickBonusCoins = ObfuscatedInt(score ? score->GetTotalBonusCoins() : 0);
  s.HighScoreBonusCoins = ObfuscatedInt(score ? score->GetHighScoreBonusCoins() : 0);
  s.DoubleCoinsAdBonus = false;
  s.StageApiName = GetCurrentStageApiName();
  return s;
}

} // namespace velora
