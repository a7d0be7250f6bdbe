#pragma once
// Drives a car from a DrivePattern: every frame it hands the pattern's controls
// for the time since its start to the car.
#include "car/DrivePattern.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace velora {

class CarController;

class ScriptedDriver : public engine::Component {
public:
  DrivePattern pattern;
  engine::Handle<CarController> car;

  void update() override;
  void remapReferences(const engine::ObjectRemap& remap) override;

private:
  /// s since the first update.
  double _elapsed = 0.0;
};

} // namespace velora
