#pragma once
// Drives a car from a DrivePattern: every frame it hands the pattern's controls
// for the time since its start to the car.
#include "car/DrivePattern.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace velora {

class CarController;

struct ScriptedDriverSettings {
  DrivePattern pattern;
  engine::Handle<CarController> car;
};

class ScriptedDriver : public engine::WithSettings<engine::Component, ScriptedDriverSettings> {
public:
  void update() override;

private:
  /// s since the first update.
  double _elapsed = 0.0;
};

} // namespace velora
