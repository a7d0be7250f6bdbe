#pragma once
// The engine's sound: the car's engine loop, its pitch bent with speed through a
// simulated gearbox. The speed range up to the top speed is split into gears
// whose lengths grow geometrically; the engine shifts one gear at a time, with a
// minimum time in each gear and an overlap between neighbours, and within a gear
// the pitch rises from the car's MinPitch towards its MaxPitch.
#include "audio/CarSounds.h"
#include "car/CarLink.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace velora {

struct CarEngineSoundsSettings {
  /// 0 (or less) silences the component.
  int _numberOfGears = 5;
  /// m/s: the overlap between neighbouring gears.
  float _gearOverlapSpeedRange = 3.0f;
  /// s before another shift is allowed.
  float _minTimeInGear = 0.5f;
  /// Per second.
  float _pitchLerpSpeed = 1.0f;
  /// Each gear spans this many times the speed range of the one below.
  float _gearLengthIncreaseMultiplier = 1.5f;
};

class CarEngineSounds : public engine::WithSettings<engine::Component, CarEngineSoundsSettings> {
public:
  /// 0-based; -1 before the first frame.
  int _lastGearIndex = -1;
  /// s since the last shift, capped at _minTimeInGear.
  float _timeInGear = 0.0f;

  /// Speeds (m/s) where each gear ends and the next begins: n - 1 of them for
  /// n gears, and for a single gear the top speed alone. Empty for no gears.
  static std::vector<float> ShiftSpeeds(int numberOfGears, float lengthIncreaseMultiplier, float topSpeed);
  static void ShiftSpeeds(int numberOfGears, float lengthIncreaseMultiplier, float topSpeed, std::vector<float>& out);
  /// The gears possible at `speed`, lowest first, into `out`.
  static void PossibleGears(const std::vector<float>& shiftSpeeds, int numberOfGears, float overlap, float speed,
                            std::vector<int>& out);
  engine::AudioSource* EngineSource() const;

  void awake() override;
  void start() override;
  void update() override;

private:
  CarLink _carController;
  engine::Handle<engine::AudioSource> _engineSource;
  std::vector<float> _shiftSpeeds; // laid out again only when what it comes from changes
  struct GearLayout {
    int gears = -1;
    float lengthIncrease = 0.0f, topSpeed = 0.0f;
  } _shiftSpeedsFor;
  std::vector<int> _possibleGears;
};

} // namespace velora
