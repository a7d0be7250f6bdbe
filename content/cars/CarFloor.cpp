/*
 * Remembers each watched car with its pose at the time of watching and, on every simulation step,
 * moves any that is below the height limit back to its road piece, or to that pose when no piece
 * will do. Of finds or makes the world's instance, Watch fills the list, and stepSimulation passes
 * the low cars to Catch.
 */
#include "content/cars/CarFloor.h"

#include "content/cars/CarPlacement.h"

#include "car/CarController.h"
#include "road/CarTracker.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>

namespace content {

CarFloor& CarFloor::Of(engine::World& world) {
  if (CarFloor* floor = world.findModule<CarFloor>()) return *floor;
  return world.addModule(std::make_unique<CarFloor>(world));
}

void CarFloor::Watch(velora::CarController& car) {
  std::erase_if(_cars, [](const Watched& w) { return !w.car; }); // cars of scenes that are gone
  _cars.push_back({car, car.transform().position(), car.transform().rotation()});
}

void CarFloor::stepSimulation(float /*dt*/) {
  for (Watched& w : _cars)
    if (velora::CarController* car = w.car.get(); car && car->transform().position().y < settings.height) Catch(w);
}

void CarFloor::Catch(Watched& watched) {
  // A run ends a long fall by itself, as a crash.
  if (_world.findWithTag("GameController")) return;
  // stepSimulation has just resolved this handle, so it is not empty here.
  velora::CarController& car = *watched.car;
  ++_catches;
  const bool onRoad = putCarBackOnRoad(car, car.getComponent<velora::CarTracker>(), true);
  if (!onRoad) {
    car.transform().setRotation(watched.startRotation);
    car.SetPositionByCenter(watched.startPosition);
    // The road placement already ends in stopCar; this branch has to do it itself.
    stopCar(car);
  }
  char line[160];
  std::snprintf(line, sizeof line, "CarFloor: the car fell below %.0f m; put it back %s",
                static_cast<double>(settings.height), onRoad ? "on the road" : "where it started");
  engine::log::warning(line);
}

} // namespace content
