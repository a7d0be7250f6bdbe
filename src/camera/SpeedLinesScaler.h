#pragma once
// Widens the speed-lines effect round the view as the car goes faster and drifts
// wider, and hides it while the speed-lines setting is off.
#include "car/CarLink.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class ParticleSystem;
}

namespace velora {

class GameSettings;

struct SpeedLinesScalerSettings {
  struct Range {
    float Min = 0.0f;
    float Max = 0.0f;

    /// Unclamped.
    float Lerp(float t) const { return Min + (Max - Min) * t; }
    /// Unclamped; 0 for an empty range (Min = Max), which has no inside to measure.
    float InverseLerp(float value) const { return Max == Min ? 0.0f : (value - Min) / (Max - Min); }
    float GetRange() const { return Max > Min ? Max - Min : Min - Max; }
  };

  engine::Handle<engine::ParticleSystem> _speedLines;
  /// Tag of the object whose car is tracked.
  std::string _objectToTrackTag;
  /// m/s over which the effect grows.
  Range _speedForEffects{0.0f, 1.0f};
  /// Power per degree of drift angle: a 90 degree drift alone gives full power.
  float _angleDegreesEffectPower = 0.011111111f;
  /// Emission radius at power 0 and 1.
  Range _shapeRadius{0.0f, 1.0f};
};

class SpeedLinesScaler : public engine::WithSettings<engine::Component, SpeedLinesScalerSettings> {
public:
  /// Found before the first frame.
  CarLink _car;

  /// [0, 1] for a speed (m/s) and a drift angle (rad).
  float Power(float speed, float driftAngle) const;

  void start() override;
  void update() override;

private:
  engine::Handle<GameSettings> _settings;
};

} // namespace velora
