#pragma once
// What the heads-up display and the bonuses read of the score.
#include "game/ScoreBonusData.h"

#include <vector>

namespace velora {

class IScoreController {
public:
  virtual ~IScoreController() = default;
  /// The score rounded down.
  virtual int GetRunScore() const = 0;
  virtual int GetCoinValue(int score) const = 0;
  virtual int GetHighScoreBonusCoins(int lastHighScore, int newHighScore) const = 0;
  /// A whole number from 1 to the maximum.
  virtual float GetMultiplier() const = 0;
  /// [0, 1].
  virtual float GetMultiplierProgess() const = 0;
  /// Every current entry of every bonus, pending or applied, in bonus order. The
  /// list is refilled every frame: copy what must outlive the frame.
  virtual const std::vector<ScoreBonusData>& GetBonuses() const = 0;
};

} // namespace velora
