#pragma once
// Points for time in the air over new road: a bonus that grows about like e^t - 1
// while airborne, awarded on landing once it is worth more than _min points, and
// lost if the flight lasts longer than maxTimeInAir.
#include "game/AScoreBonus.h"

namespace velora {

class AirTimeBonus : public AScoreBonus {
public:
  /// Points per second of air time.
  float _multiplierLinear = 1.0f;
  /// Growth per second, in proportion to the bonus itself.
  float _multiplierExponential = 1.0f;
  /// The bonus must exceed this many points to be awarded.
  int _min = 10;
  /// s; beyond this much air time the bonus is lost.
  float maxTimeInAir = 5.0f;
  /// s on the ground after a landing that earned nothing before the next jump
  /// starts afresh; shorter touches (a wheel brushing a crest) continue the flight.
  float _newTrickGroundTime = 0.25f;

  /// s, accumulated air time.
  float airTime = 0.0f;
  float _currentAirTimeBonus = 0.0f;
  bool _applyBonus = false;
  /// The bonus at the start of the latest update: what is reported.
  float lastAirTimeBonus = 0.0f;

  void Update(float dt) override;
  void GetCurrentBonusValues(std::vector<ScoreBonusData>& out) override;
  void OnBonusApplied() override {}
  int GetScaledAirTimeBonus() const;

private:
  bool InAir() const;
  bool IsGrounded() const;
  float _groundTime = 0.0f;
};

} // namespace velora
