#pragma once
// A trick that earns a lump sum of points. The score controller calls, each frame:
// Update, then GetCurrentBonusValues, then OnBonusApplied for each entry it adds.
#include "game/ScoreBonusData.h"

#include <vector>

namespace velora {

class CarTracker;
class ICarController;
class IScoreController;

class AScoreBonus {
public:
  virtual ~AScoreBonus() = default;

  void Set(ICarController* carController_, CarTracker* carTracker_, IScoreController* scoreController_) {
    carController = carController_;
    carTracker = carTracker_;
    scoreController = scoreController_;
  }

  virtual void Update(float dt) = 0;
  /// Fills `out` (cleared first) with the current entries.
  virtual void GetCurrentBonusValues(std::vector<ScoreBonusData>& out) = 0;
  virtual void OnBonusApplied() = 0;

protected:
  /// Forward on road the car has not driven before.
  bool OnNewRoad() const;

  ICarController* carController = nullptr;
  CarTracker* carTracker = nullptr;
  IScoreController* scoreController = nullptr;
};

} // namespace velora
