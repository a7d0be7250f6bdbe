#include "content/cars/CarFloor.h"

#include "content/cars/CarPlacement.h"

#include "car/CarController.h"
#include "road/CarTracker.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cstdio>

namespace content {

void CarFloor::start() {
  // A run ends a long fall by itself, as a crash.
  if (world().findWithTag("GameController")) {
    setEnabled(false);
    return;
  }
  _startPosition = transform().position();
  _startRotation = transform().rotation();
}

void CarFloor::physicsStep() {
  if (!(transform().position().y < settings.height)) return;
  auto* car = getComponent<velora::CarController>();
  if (!car) return;
  ++_catches;
  const bool onRoad = putCarBackOnRoad(*car, getComponent<velora::CarTracker>(), true);
  if (!onRoad) {
    car->transform().setRotation(_startRotation);
    car->SetPositionByCenter(_startPosition);
    stopCar(*car);
  }
  char line[160];
  std::snprintf(line, sizeof line, "CarFloor: the car fell below %.0f m; put it back %s",
                static_cast<double>(settings.height), onRoad ? "on the road" : "where it started");
  engine::log::warning(line);
}

} // namespace content
