#pragma once
// A snapshot of one run, handed to the player inventory when the run ends and
// applied to the coins and the high score when the stage is left. A plain record
// that the run (game/) makes and the inventory keeps, so it lives below both.
#include "Storage/ObfuscatedInt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace velora {

struct RunSummary {
  /// The stage record's apiName; empty when no record matched the scene.
  std::string StageApiName;
  float DistanceTravelledKm = 0.0f;
  /// s in game.
  float Duration = 0.0f;
  ObfuscatedInt CoinsEarnedNoBonus;
  ObfuscatedInt OldCoinTotal;
  ObfuscatedInt HighScoreBonusCoins;
  /// For display; already part of CoinsEarnedNoBonus.
  ObfuscatedInt TrickBonusCoins;
  bool DoubleCoinsAdBonus = false;
  /// Coins an advertisement added earlier in the same run (before a continue),
  /// already earned: they stay part of the total.
  ObfuscatedInt AdBonusCoinsCarried;
  ObfuscatedInt Score;
  ObfuscatedInt OldHighScore;

  // Sums are clamped to the 32-bit range: a tampered record must not overflow them.
  int CoinsEarnedTotalNoMultiplier() const {
    return Clamp(std::int64_t(CoinsEarnedNoBonus.GetValue()) + HighScoreBonusCoins.GetValue());
  }
  float _coinMultiplier() const { return DoubleCoinsAdBonus ? 2.0f : 1.0f; }
  int CoinsEarnedTotal() const {
    return Clamp(static_cast<std::int64_t>(std::floor(double(_coinMultiplier()) * CoinsEarnedTotalNoMultiplier())) +
                 AdBonusCoinsCarried.GetValue());
  }
  /// What advertisements added to this summary's coins.
  int AdBonusCoins() const { return Clamp(std::int64_t(CoinsEarnedTotal()) - CoinsEarnedTotalNoMultiplier()); }
  int NewCoinTotal() const { return Clamp(std::int64_t(OldCoinTotal.GetValue()) + CoinsEarnedTotal()); }
  int TotalBonusCoins() const { return HighScoreBonusCoins.GetValue(); }
  int NewHighScore() const { return std::max(Score.GetValue(), OldHighScore.GetValue()); }
  bool IsHighScoreNew() const { return OldHighScore.GetValue() < NewHighScore(); }

private:
  static int Clamp(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  }
};

} // namespace velora
