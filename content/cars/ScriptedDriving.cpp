/*
 * Puts a pattern-following driver and a telemetry recorder on one new object, both bound to the
 * given car's controller, so what is recorded is the car being driven.
 */
#include "content/cars/ScriptedDriving.h"
#include "content/common/LaunchOptions.h"

#include "car/CarController.h"
#include "car/CarTelemetry.h"
#include "car/DrivePattern.h"
#include "car/ScriptedDriver.h"

#include "engine/core/World.h"

#include <optional>
#include <string>

namespace content {

bool addScriptedDriving(engine::World& world, engine::GameObject& car) {
  auto* launch = world.findModule<LaunchOptions>();
  // Without a pattern nothing is created, and the false result leaves the caller free to add
  // another driver.
  if (!launch || !launch->drive) return false;
  auto* controller = car.getComponent<velora::CarController>();
  engine::GameObject& driver = world.createObject("Driver");
  auto& script = driver.addComponent<velora::ScriptedDriver>();
  script.pattern = *launch->drive;
  script.car = controller;
  auto& telemetry = driver.addComponent<velora::CarTelemetry>();
  telemetry.car = controller;
  telemetry.output = launch->output;
  return true;
}

} // namespace content
