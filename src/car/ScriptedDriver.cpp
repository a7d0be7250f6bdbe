/*
 * Plays a drive pattern into a car frame by frame.
 */
#include "car/ScriptedDriver.h"

#include "car/CarController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace velora {

void ScriptedDriver::update() {
  CarController* c = car.get();
  if (!c) return;
  const DriveControls controls = pattern.At(_elapsed);
  c->UpdateControls(controls.steering, controls.throttle, controls.handbrake);
  // Advanced after the read, so the first frame gets the controls at 0.
  _elapsed += time().deltaTime();
}

} // namespace velora
