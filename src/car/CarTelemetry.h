#pragma once
// Writes how a car drives as CSV, one row every interval of game time:
// "t,speed,drift_deg,wheels_grounded" (s, m/s, signed drift angle in degrees,
// wheels whose rays find ground).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <iosfwd>

namespace velora {

class CarController;

struct CarTelemetrySettings {
  engine::Handle<CarController> car;
  /// Not owned; nothing is written while null.
  std::ostream* output = nullptr;
  /// s between rows.
  float interval = 0.5f;
};

class CarTelemetry : public engine::WithSettings<engine::Component, CarTelemetrySettings> {
public:
  void awake() override;
  void update() override;

private:
  /// Physics steps of the world at creation, between rows, and at the next row.
  long _firstStep = 0;
  long _stepsPerRow = 30;
  long _nextRow = 30;
  bool _headerWritten = false;
};

} // namespace velora
