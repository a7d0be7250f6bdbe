/*
 * Builds a run summary by reading the score controller and the inventory at the moment of the
 * call, without changing either. Every missing source has a fallback, so a summary always comes
 * out, with zeros where nothing could be read.
 */
#include "game/RunSummarizer.h"

#include "Utils/FloorToInt.h"
#include "app/ActiveScene.h"
#include "game/ScoreController.h"
#include "game/StageConfig.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

#include <climits>
#include <cmath>

namespace velora {

RunSummarizer::RunSummarizer(engine::World& world, ScoreController* scoreController)
    : _world(world), _scoreController(scoreController) {}

std::string RunSummarizer::GetCurrentStageApiName() const {
  const StageConfig* stage = FindStageConfig(_world, ActiveSceneName(_world));
  return stage ? stage->apiName : std::string();
}

RunSummary RunSummarizer::GetRunSummary() const {
  RunSummary s;
  ScoreController* score = _scoreController.get();
  PlayerInventory* inventory = PlayerInventory::Instance(_world);
  const float toMoney = score ? score->_scoreToMoneyMultiplier : 0.05f;
  if (score) {
    s.DistanceTravelledKm = score->DistanceTravelledKm();
    s.Duration = score->RunDuration();
  }
  const int points = score ? score->GetRunScore() : 0;
  s.Score = ObfuscatedInt(points);
  // High scores are looked up by the scene's name in lower case, not by the stage record's
  // apiName.
  s.OldHighScore = ObfuscatedInt(inventory ? inventory->GetHighScore(engine::toLower(ActiveSceneName(_world))) : 0);
  // Computed in double and rounded down: 1234 points at 0.05 are 61.7, hence 61 coins.
  s.CoinsEarnedNoBonus = ObfuscatedInt(FloorToInt(double(toMoney) * points));
  s.OldCoinTotal = inventory ? inventory->Coins().GetCopy() : ObfuscatedInt(0);
  // Rounded down separately from the coins above, as it is a share of them for display and must
  // not be added to the total.
  s.TrickBonusCoins = ObfuscatedInt(score ? FloorToInt(double(toMoney) * score->totalBonusPoints) : 0);
  s.HighScoreBonusCoins = ObfuscatedInt(score ? score->GetHighScoreBonusCoins() : 0);
  s.DoubleCoinsAdBonus = false;
  s.StageApiName = GetCurrentStageApiName();
  return s;
}

} // namespace velora
