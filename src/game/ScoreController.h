#pragma once
// Turns drifting into points. Points flow only while the car drifts forward over
// road it has not driven before, at a rate that grows with the drift angle and the
// speed, scaled by the surface, a run multiplier built up by sustained drifting,
// the run controller's grip factor and the stage's own multiplier. Bonuses add
// lump sums. Also measures the distance and the run's duration, and keeps the
// stage's high score when the scene ends.
#include "Storage/ObfuscatedFloat.h"
#include "game/AirTimeBonus.h"
#include "game/IScoreController.h"
#include "game/ReverseDriftBonus.h"

#include "car/CarLink.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velora {

class CarTracker;
class ICarController;

struct ScoreControllerSettings {
  /// Coins per point.
  float _scoreToMoneyMultiplier = 0.05f;
  /// Coins per point of improvement on the high score.
  float _highScoreToMoneyMultiplier = 0.1f;
  /// Points per unit of raw drift score.
  float _masterMultiplier = 0.005f;
  float _multiplierProgressIncreaseMultiplier = 0.15f;
  float _multiplierDecreaseMultiplier = 3.0f;
  /// Progress per second.
  float multiplierDecreaseMaxSpeed = 0.5f;
  /// Progress per second.
  float multiplierIncreaseMaxSpeed = 0.5f;
  float _multiplierEffectOnDecrease = 0.05f;
  float _minProgressForMultiplierDecrease = -0.25f;
  int _maxMultiplier = 9;
  /// s after creation before bonuses count.
  float _timeUntilBonusesEnabled = 1.0f;
  /// Configured here; their links to the car and this controller are Set when the controller starts.
  AirTimeBonus _airTimeBonus;
  ReverseDriftBonus _reverseDriftBonus;
  /// Set for a replay: the stage's high score when its recording started. The
  /// run then compares with it and keeps no high score in the player's record.
  std::optional<int> replayHighScore;
};

class ScoreController : public engine::WithSettings<engine::Component, ScoreControllerSettings>,
                        public IScoreController {
public:
  /// The run multiplier: a whole number from 1 to _maxMultiplier.
  float _multiplier = 1.0f;
  /// Progress towards the next step (1 is a whole step); may dip to _minProgressForMultiplierDecrease.
  float _multiplierProgress = 0.0f;
  /// The stage's scoreMultiplier.
  float sceneMult = 1.0f;
  /// The stage's saved high score when the run started.
  ObfuscatedFloat runStartHighScore;
  /// The run's points, fractional.
  ObfuscatedFloat score;
  /// Written every physics step by the run controller.
  float GameControllerMultiplier = 1.0f;
  engine::Vec3 lastCarPosition{0.0f};
  /// The sum of every bonus value applied in this run.
  int totalBonusPoints = 0;

  float DistanceTravelledKm() const { return _distanceTravelledKm; }
  /// s while enabled.
  float RunDuration() const { return _runDuration; }

  int GetScore() const;
  int GetSavedHighScore() const;
  int GetHighScore() const;
  void Save();
  int GetCoins(float points) const;
  int GetCoins() const;
  int GetTotalBonusCoins() const;
  bool IsDrifting() const;

  // IScoreController.
  int GetRunScore() const override { return GetScore(); }
  int GetCoinValue(int points) const override;
  int GetHighScoreBonusCoins(int lastHighScore = 0, int newHighScore = 0) const override;
  float GetMultiplier() const override { return _multiplier; }
  float GetMultiplierProgess() const override;
  const std::vector<ScoreBonusData>& GetBonuses() const override { return _frameBonuses; }

  /// One step of the multiplier's progress and steps, for a raw instant score r.
  void UpdateMultiplierProgress(float r, bool drifting, bool grounded, float dt);
  void UpdateMultiplier();
  float GetRawInstantScore() const;
  float GetSurfaceTypeMultiplier() const;

  ICarController* CarController() const;
  CarTracker* Tracker() const;

  void start() override;
  void update() override;
  void onDestroy() override;

private:
  void UpdateScoreAndMultiplier(float dt);
  void UpdateBonuses(float dt);
  std::string StageKey() const;

  engine::Handle<engine::GameObject> _car;
  CarLink _carController;
  engine::Handle<CarTracker> _carTracker;
  std::array<AScoreBonus*, 2> _scoreBonuses{};
  float _timeAlive = 0.0f;
  float _distanceTravelledKm = 0.0f;
  float _runDuration = 0.0f;
  bool _started = false;
  // This frame's entries, and one bonus's scratch list: reused every frame.
  std::vector<ScoreBonusData> _frameBonuses, _bonusScratch;
};

} // namespace velora
