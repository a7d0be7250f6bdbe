#pragma once
// A car without colliders or ground, for tests that drive the parts through
// injected wheel hits and velocities.
#include "car/CarConfiguration.h"
#include "car/CarConfigurationSetter.h"
#include "car/CarController.h"
#include "car/CarDrivetrain.h"
#include "car/CarFriction.h"
#include "car/CarSuspension.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace cartest {

struct CarRig {
  engine::GameObject* object = nullptr;
  engine::RigidBody* body = nullptr;
  velora::CarSuspension* suspension = nullptr;
  velora::CarDrivetrain* drivetrain = nullptr;
  velora::CarFriction* friction = nullptr;
  velora::CarController* controller = nullptr;
  velora::CarConfigurationSetter* setter = nullptr;

  CarRig(engine::World& world, velora::CarConfiguration& record) {
    object = &world.createObject("Car");
    object->setActive(false);
    body = &object->addComponent<engine::RigidBody>();
    body->setUseGravity(false); // only the car's own rules move it
    suspension = &object->addComponent<velora::CarSuspension>();
    drivetrain = &object->addComponent<velora::CarDrivetrain>();
    friction = &object->addComponent<velora::CarFriction>();
    controller = &object->addComponent<velora::CarController>();
    setter = &object->addComponent<velora::CarConfigurationSetter>();
    controller->Configuration = &record;
    controller->_suspension = suspension;
    controller->_drivetrain = drivetrain;
    controller->_sidewaysFriction = friction;
    drivetrain->_carController = controller;
    drivetrain->_suspension = suspension;
    friction->_carController = controller;
    object->setActive(true);
  }

  /// Wheels whose entry is true get a hit on ground without road properties.
  void setHits(bool fl, bool fr, bool rl, bool rr) {
    velora::CarSuspension::WheelHits hits{};
    const bool on[4] = {fl, fr, rl, rr};
    for (int i = 0; i < 4; ++i)
      if (on[i]) hits[i] = engine::RaycastHit{};
    suspension->wheelHits = hits;
  }
};

} // namespace cartest
