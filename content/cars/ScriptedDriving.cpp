#include "content/cars/ScriptedDriving.h"

#include "car/CarController.h"
#include "car/CarTelemetry.h"
#include "car/DrivePattern.h"
#include "car/ScriptedDriver.h"

#include "engine/core/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <optional>
#include <string>

namespace content {

bool addScriptedDriving(engine::World& world, engine::GameObject& car, const char* sceneName) {
  auto* launch = world.findModule<engine::LaunchOptions>();
  if (!launch || !launch->has("drive")) return false;
  std::string why;
  std::optional<velora::DrivePattern> pattern = velora::DrivePattern::Parse(launch->get("drive"), why);
  if (!pattern) {
    engine::log::error(std::string(sceneName) + ": " + why + "; the car stays parked");
    return true;
  }
  auto* controller = car.getComponent<velora::CarController>();
  engine::GameObject& driver = world.createObject("Driver");
  auto& script = driver.addComponent<velora::ScriptedDriver>();
  script.pattern = *pattern;
  script.car = controller;
  auto& telemetry = driver.addComponent<velora::CarTelemetry>();
  telemetry.car = controller;
  telemetry.output = &launch->output();
  return true;
}

} // namespace content
