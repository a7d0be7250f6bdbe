/*
 * Plays the car's engine loop and bends its pitch with speed through a simulated gearbox. awake
 * finds the car and start creates the source; update leaves early while either is missing. Each
 * frame it lists the gears that suit the speed, moves the gear index by at most one, and eases the
 * pitch towards that gear's target. The index and the time in gear carry over, so the gear depends
 * on the past as well as the speed.
 */
#include "audio/CarEngineSounds.h"

#include "audio/SoundManager.h"
#include "car/CarConfiguration.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace velora {

namespace math = engine::math;

std::vector<float> CarEngineSounds::ShiftSpeeds(int n, float g, float topSpeed) {
  std::vector<float> s;
  ShiftSpeeds(n, g, topSpeed, s);
  return s;
}

void CarEngineSounds::ShiftSpeeds(int n, float g, float topSpeed, std::vector<float>& s) {
  s.clear();
  if (n <= 0) return;
  float sum = 0.0f;
  // Gear lengths are 1, g, g² and so on in units of the first, and together make up the top speed.
  // With n = 3, g = 2 and 70 m/s the sum is 7, so the first gear ends at 10 and the second at 30.
  for (int j = 0; j < n; ++j) sum += std::pow(g, static_cast<float>(j));
  const float first = sum > 0.0f ? topSpeed / sum : topSpeed;
  // One gear: its only end is the top speed.
  s.push_back(n == 1 ? topSpeed : first);
  for (int j = 1; j <= n - 2; ++j) s.push_back(s.back() + std::pow(g, static_cast<float>(j)) * first);
}

void CarEngineSounds::PossibleGears(const std::vector<float>& s, int n, float overlap, float v, std::vector<int>& out) {
  out.clear();
  if (n <= 0 || s.empty()) return;
  const float h = overlap * 0.5f;
  if (v < s[0] + h) out.push_back(0);
  for (int i = 0; i + 1 < static_cast<int>(s.size()) && i <= n - 3; ++i)
    if (s[static_cast<std::size_t>(i)] - h < v && v < s[static_cast<std::size_t>(i) + 1] + h) out.push_back(i + 1);
  // The top gear is listed only when no lower one fits. With ends at 10 and 30 and an overlap of
  // 3, 11 m/s gives gears 0 and 1, 31 gives gear 1 alone, and 31.5 gives gear 2.
  if (out.empty()) out.push_back(n - 1);
}

engine::AudioSource* CarEngineSounds::EngineSource() const { return _engineSource.get(); }

void CarEngineSounds::awake() {
  _carController = CarLink::OnObject(gameObject());
  // Starts full, so the first shift away from -1 need not wait.
  _timeInGear = _minTimeInGear;
}

void CarEngineSounds::start() {
  SoundManager* sounds = SoundManager::Instance(world());
  ICarController* car = _carController.get();
  if (!sounds || !car) {
    engine::log::warning("CarEngineSounds: no sound manager or car on " + gameObject().name() + "; the engine is silent");
    return;
  }
  const CarConfiguration* c = car->GetCarConfiguration();
  engine::AudioSource& source = sounds->GetSource(c ? c->IdleSound : nullptr, gameObject());
  // The engine never stops while the car exists: the loop runs on.
  source.loop = true;
  _engineSource = source;
}

void CarEngineSounds::update() {
  // A negative count (broken content) is silent too: there is no gear to read.
  if (_numberOfGears <= 0) return;
  engine::AudioSource* source = _engineSource.get();
  ICarController* car = _carController.get();
  if (!source || !car) return;
  if (!source->isPlaying()) source->play();

  const CarConfiguration* c = car->GetCarConfiguration();
  const float top = CarTopSpeed(*car);
  const float speed = math::magnitude(car->GetVelocity());
  // The stored count starts at -1 and the count here is above 0, so the first pass always builds
  // the layout.
  if (_shiftSpeedsFor.gears != _numberOfGears || _shiftSpeedsFor.lengthIncrease != _gearLengthIncreaseMultiplier ||
      _shiftSpeedsFor.topSpeed != top) {
    ShiftSpeeds(_numberOfGears, _gearLengthIncreaseMultiplier, top, _shiftSpeeds);
    _shiftSpeedsFor = {_numberOfGears, _gearLengthIncreaseMultiplier, top};
  }
  PossibleGears(_shiftSpeeds, _numberOfGears, _gearOverlapSpeedRange, speed, _possibleGears);

  _timeInGear = std::min(_timeInGear + time().deltaTime(), _minTimeInGear);
  const bool possible = std::find(_possibleGears.begin(), _possibleGears.end(), _lastGearIndex) != _possibleGears.end();
  if (!possible && _timeInGear >= _minTimeInGear && !_possibleGears.empty()) {
    // One step per shift: a sudden change of speed from gear 0 to gear 3 takes three shifts, at
    // least the minimum time apart.
    if (_lastGearIndex < _possibleGears.front()) ++_lastGearIndex;
    else if (_lastGearIndex > _possibleGears.back()) --_lastGearIndex;
    _timeInGear = 0.0f;
  }

  // Measured from standstill, so a higher gear starts higher.
  const int gear = std::clamp(_lastGearIndex, 0, _numberOfGears - 1);
  // With ends at 10, 30 and 70, 20 m/s is 20/30 of the way in gear 1 but 20/70 in gear 2, so an
  // upshift moves the target back towards MinPitch.
  const float upper = gear == _numberOfGears - 1 ? top : _shiftSpeeds[static_cast<std::size_t>(gear)];
  const float minPitch = c ? c->MinPitch : 0.0f, maxPitch = c ? c->MaxPitch : 0.0f;
  const float target = math::lerp(minPitch, maxPitch, math::inverseLerp(0.0f, upper, speed));
  source->setPitch(math::lerp(source->pitch(), target, time().deltaTime() * _pitchLerpSpeed));
  source->setVolume(CarSoundVolume(world()));
}

} // namespace velora
