/*
 * Turns drifting into points, a rising and falling multiplier, trick bonuses and finally coins.
 * Each frame adds the drift score, moves the multiplier, then polls the bonuses once a starting
 * delay has passed, and last adds up distance and duration. start must find the car first: until
 * then update does nothing and onDestroy saves no high score. The coin methods convert points on
 * request and change nothing.
 */
#include "game/ScoreController.h"

#include "Utils/FloorToInt.h"
#include "app/ActiveScene.h"
#include "car/CarLink.h"
#include "car/ICarController.h"
#include "game/StageConfig.h"
#include "inventory/PlayerInventory.h"
#include "road/CarTracker.h"

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace velora {

namespace {

} // namespace

ICarController* ScoreController::CarController() const {
  return _carController.get();
}

CarTracker* ScoreController::Tracker() const { return _carTracker.get(); }

std::string ScoreController::StageKey() const { return engine::toLower(ActiveSceneName(world())); }

void ScoreController::start() {
  score = ObfuscatedFloat(0.0f);
  engine::GameObject* car = world().findWithTag("Car");
  if (!car) {
    engine::log::warning("(ScoreController) Could not find car. Disabling self");
    gameObject().setActive(false);
    return;
  }
  _car = car;
  _carController = CarLink::OnObject(*car);
  _carTracker = car->getComponent<CarTracker>();
  // Without this the first frame would count the distance from the stored default position to the
  // car.
  lastCarPosition = car->transform().position();

  if (const StageConfig* stage = FindStageConfig(world(), ActiveSceneName(world()))) {
    sceneMult = stage->scoreMultiplier;
    // A replay measures its high-score bonus against the recording's record, not the player's
    // present one.
    if (replayHighScore) runStartHighScore = ObfuscatedFloat(static_cast<float>(*replayHighScore));
    else if (PlayerInventory* inventory = PlayerInventory::Instance(world()))
      runStartHighScore = ObfuscatedFloat(static_cast<float>(inventory->GetHighScore(engine::toLower(stage->apiName))));
  }
  _scoreBonuses = {&_airTimeBonus, &_reverseDriftBonus};
  for (AScoreBonus* b : _scoreBonuses) b->Set(CarController(), _carTracker.get(), this);
  _started = true;
}

void ScoreController::update() {
  if (!_started || !_car) return;
  const float dt = time().deltaTime();
  UpdateScoreAndMultiplier(dt);
  _timeAlive += dt;
  // During the delay the bonuses are not updated at all, so tricks done in it build up no time or
  // points.
  if (_timeAlive > _timeUntilBonusesEnabled) UpdateBonuses(dt);
  else _frameBonuses.clear();
  const engine::Vec3 position = _car->transform().position();
  _distanceTravelledKm += glm::length(position - lastCarPosition) / 1000.0f;
  lastCarPosition = position;
  _runDuration += dt;
}

void ScoreController::onDestroy() {
  if (_started && !replayHighScore) Save();
}

bool ScoreController::IsDrifting() const {
  const ICarController* car = CarController();
  // Needs untouched road ahead as well as a drift, so sliding over the same stretch again earns
  // nothing.
  return car && car->IsDrifting() && _carTracker && _carTracker->IsMovingForwardUntouchedRoad();
}

float ScoreController::GetSurfaceTypeMultiplier() const {
  const ICarController* car = CarController();
  if (!car) return 0.0f;
  float sum = 0.0f;
  for (const SurfaceTypeConfiguration& s : car->GetCurrentSurfaceTypeConfigurations()) sum += s.ScoreMultiplier;
  // A quarter of the sum: four entries of 1 give 1, two of 1 and two of 0 give 0.5, and an empty
  // list gives 0.
  return 0.25f * sum;
}

float ScoreController::GetRawInstantScore() const {
  const ICarController* car = CarController();
  if (!car) return 0.0f;
  // The angle counts in degrees and without its sign: 30 degrees at a speed of 20 on a surface
  // multiplier of 1 gives 600.
  return GetSurfaceTypeMultiplier() * std::abs(car->GetDriftAngle() * engine::math::kRad2Deg) * glm::length(car->GetVelocity());
}

void ScoreController::UpdateScoreAndMultiplier(float dt) {
  const bool drifting = IsDrifting();
  const float r = GetRawInstantScore();
  // Uses the multiplier of the frame before, as UpdateMultiplier runs afterwards.
  if (drifting)
    score.Add(r * _masterMultiplier * GameControllerMultiplier * sceneMult * dt * _multiplier);
  const ICarController* car = CarController();
  UpdateMultiplierProgress(r, drifting, car && car->IsGrounded(), dt);
  UpdateMultiplier();
}

void ScoreController::UpdateMultiplierProgress(float r, bool drifting, bool grounded, float dt) {
  float rate = (drifting ? r : 0.0f) * _multiplierProgressIncreaseMultiplier;
  // The loss grows with the multiplier, so at 3 it is three times that at 1. In the air there is
  // none, and a jump does not cost progress.
  if (grounded) rate -= _multiplierDecreaseMultiplier * _multiplier * _multiplierEffectOnDecrease;
  rate = std::clamp(rate, -multiplierDecreaseMaxSpeed, multiplierIncreaseMaxSpeed);
  _multiplierProgress += rate * dt;
}

void ScoreController::UpdateMultiplier() {
  float p = _multiplierProgress;
  float m = _multiplier;
  const float maxM = static_cast<float>(_maxMultiplier);
  // At most one step up per call, with the surplus kept: progress 1.3 at multiplier 2 becomes 0.3
  // at 3.
  if (p > 1.0f && m < maxM) {
    m += 1.0f;
    p -= 1.0f;
  }
  if (p <= _minProgressForMultiplierDecrease && m > 1.0f) {
    m -= 1.0f;
    // Refills the bar after a step down: with a threshold of -0.5, progress -0.6 becomes 0.9. A
    // value right at the threshold lands on 1, which is not above 1 and so does not step straight
    // back up.
    p += 1.0f - _minProgressForMultiplierDecrease;
  }
  m = std::clamp(m, 1.0f, std::max(1.0f, maxM));
  p = std::max(p, _minProgressForMultiplierDecrease);
  // At the maximum no step up uses the surplus; uncapped, it would build up and delay the later
  // fall.
  if (m == maxM) p = std::min(p, 1.0f);
  _multiplier = m;
  _multiplierProgress = p;
}

void ScoreController::UpdateBonuses(float dt) {
  _frameBonuses.clear();
  for (AScoreBonus* bonus : _scoreBonuses) {
    if (!bonus) continue;
    bonus->Update(dt);
    bonus->GetCurrentBonusValues(_bonusScratch);
    for (const ScoreBonusData& entry : _bonusScratch) {
      // Listed even when it is final, so the display still sees the entry in the frame that awards
      // it.
      _frameBonuses.push_back(entry);
      if (!entry.ApplyBonus) continue;
      score.Add(static_cast<float>(entry.Value));
      totalBonusPoints += entry.Value;
      // Resets the trick after its points are added; otherwise the same entry would be paid again
      // next frame. The loop goes over a copied list, so the reset does not disturb it.
      bonus->OnBonusApplied();
    }
  }
}

int ScoreController::GetScore() const { return FloorToInt(score.GetValue()); }

int ScoreController::GetSavedHighScore() const {
  const PlayerInventory* inventory = PlayerInventory::Instance(world());
  return inventory ? inventory->GetHighScore(StageKey()) : 0;
}

// Includes the saved record, so Save can never offer a lower value than the one stored.
int ScoreController::GetHighScore() const { return std::max(GetSavedHighScore(), GetScore()); }

void ScoreController::Save() {
  if (PlayerInventory* inventory = PlayerInventory::Instance(world())) inventory->TrySetHighScore(StageKey(), GetHighScore());
}

// Multiplied as double, because a float holds every whole number exactly only up to 16,777,216.
int ScoreController::GetCoinValue(int points) const { return FloorToInt(double(_scoreToMoneyMultiplier) * points); }

int ScoreController::GetCoins(float points) const { return FloorToInt(double(_scoreToMoneyMultiplier) * points); }

int ScoreController::GetCoins() const { return FloorToInt(double(score.GetValue()) * _scoreToMoneyMultiplier); }

int ScoreController::GetTotalBonusCoins() const { return FloorToInt(double(_scoreToMoneyMultiplier) * totalBonusPoints); }

// Ignores its arguments and compares with the record at the start of the run. Each side is rounded
// down before subtracting: at 0.5 coins a point, going from 5 to 8 points pays 4 - 2 = 2. A score
// below the record pays 0.
int ScoreController::GetHighScoreBonusCoins(int, int) const {
  return std::max(0, FloorToInt(double(_highScoreToMoneyMultiplier) * GetScore()) -
                         FloorToInt(double(runStartHighScore.GetValue()) * _highScoreToMoneyMultiplier));
}

// Clamped for display, since the stored progress may be below 0 while a step down is still ahead.
float ScoreController::GetMultiplierProgess() const { return std::clamp(_multiplierProgress, 0.0f, 1.0f); }

} // namespace velora
