#pragma once
// Points for drifting backwards (drift angle past a right angle) over new road:
// floor(ln(t + 1) x bonusMultiplier) for t seconds of it, awarded when it ends.
#include "game/AScoreBonus.h"

#include "engine/core/Math.h"

namespace velora {

class ReverseDriftBonus : public AScoreBonus {
public:
  /// m/s; the car must be faster than this.
  float minSpeed = 1.0f;
  /// rad; a drift angle above this is backwards.
  float angleThresholdRads = 0.5f * engine::math::kPi;
  float bonusMultiplier = 400.0f;
  /// s.
  float timeInReverseDrift = 0.0f;
  bool applyBonus = false;

  void Update(float dt) override;
  void GetCurrentBonusValues(std::vector<ScoreBonusData>& out) override;
  void OnBonusApplied() override;
  int GetBonus() const;
};

} // namespace velora
