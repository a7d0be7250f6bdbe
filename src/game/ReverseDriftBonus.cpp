#include "game/ReverseDriftBonus.h"

#include "car/ICarController.h"

#include <cmath>

namespace velora {

void ReverseDriftBonus::Update(float dt) {
  const bool reversing = carController && carController->GetDriftAngle() > angleThresholdRads &&
                         glm::length(carController->GetVelocity()) > minSpeed && OnNewRoad();
  if (reversing) {
    // A new reverse drift starts afresh: the flag left by the frames before it
    // must not award its first frame on its own.
    if (timeInReverseDrift == 0.0f) applyBonus = false;
    timeInReverseDrift += dt;
  } else {
    applyBonus = true;
  }
}

int ReverseDriftBonus::GetBonus() const {
  return static_cast<int>(std::floor(std::log(timeInReverseDrift + 1.0f) * bonusMultiplier));
}

void ReverseDriftBonus::GetCurrentBonusValues(std::vector<ScoreBonusData>& out) {
  out.clear();
  if (timeInReverseDrift <= 0.0f) return;
  ScoreBonusData& d = out.emplace_back();
  d.Number = 0;
  d.Title = "Reverse Drift";
  d.Value = GetBonus();
  d.BonusName = "Reverse Drift";
  d.ApplyBonus = applyBonus;
}

void ReverseDriftBonus::OnBonusApplied() {
  timeInReverseDrift = 0.0f;
  applyBonus = false;
}

} // namespace velora
