#pragma once
// Rolls the visible body into slides: the faster the car slides sideways, the
// further the body leans, eased in every frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace velora {

class CarController;

struct CarBodyTiltSettings {
  /// degrees, reached at _maxRollSpeed.
  float _maxRollDegrees = 10.0f;
  /// m/s of sideways speed for the full roll.
  float _maxRollSpeed = 30.0f;
  /// per second.
  float _rollLerpSpeed = 10.0f;
  /// The visible body's container.
  engine::Handle<engine::GameObject> _bodyToRoll;
};

class CarBodyTilt : public engine::WithSettings<engine::Component, CarBodyTiltSettings> {
public:
  /// The roll applied last frame, in (-pi, pi]; negative leans the body to its right.
  float GetRollRadians() const;

  void start() override;
  void update() override;

  engine::Handle<CarController> _carController;
  /// degrees, in (-180, 180].
  float _lastRoll = 0.0f;
};

} // namespace velora
