#include "game/AirTimeBonus.h"

#include "car/ICarController.h"
#include "road/CarTracker.h"

#include <cmath>

namespace velora {

bool AScoreBonus::OnNewRoad() const { return carTracker && carTracker->IsMovingForwardUntouchedRoad(); }

bool AirTimeBonus::IsGrounded() const { return carController && carController->IsGrounded(); }

bool AirTimeBonus::InAir() const { return !IsGrounded() && OnNewRoad(); }

int AirTimeBonus::GetScaledAirTimeBonus() const { return static_cast<int>(std::floor(lastAirTimeBonus)); }

void AirTimeBonus::Update(float dt) {
  lastAirTimeBonus = _currentAirTimeBonus;
  const bool inAir = InAir();
  if (_applyBonus && !inAir) _currentAirTimeBonus = 0.0f;
  _applyBonus = false;
  if (airTime > maxTimeInAir) _currentAirTimeBonus = 0.0f;

  if (inAir) {
    _groundTime = 0.0f;
    _currentAirTimeBonus += _multiplierLinear * dt + _currentAirTimeBonus * dt * _multiplierExponential;
    airTime += dt;
  } else if (IsGrounded()) {
    if (GetScaledAirTimeBonus() <= _min) {
      // Hops too small to pay stay on the books only for a moment: the next jump is a
      // new trick, so a row of small hops neither adds up nor leaves the bonus lost.
      _groundTime += dt;
      if (_groundTime >= _newTrickGroundTime) {
        _currentAirTimeBonus = 0.0f;
        airTime = 0.0f;
      }
      return;
    }
    _currentAirTimeBonus = 0.0f;
    _applyBonus = true;
    airTime = 0.0f;
  } else {
    _currentAirTimeBonus = 0.0f;
    airTime = 0.0f;
  }
}

void AirTimeBonus::GetCurrentBonusValues(std::vector<ScoreBonusData>& out) {
  out.clear();
  const int value = GetScaledAirTimeBonus();
  if (value <= _min) return;
  ScoreBonusData& d = out.emplace_back();
  d.Number = 0;
  d.Title = "Air Time";
  d.Value = value;
  d.BonusName = "Air Time";
  d.ApplyBonus = _applyBonus;
}

} // namespace velora
