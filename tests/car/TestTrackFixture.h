#pragma once
// The test track with its ae86, driven by hand from a test.
#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "car/CarSuspension.h"
#include "content/scenes/TestTrack.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <functional>

namespace cartest {

struct TestTrack {
  testing_support::TestWorld world;
  engine::GameObject* car = nullptr;
  velora::CarController* controller = nullptr;
  velora::CarSuspension* suspension = nullptr;
  engine::RigidBody* body = nullptr;

  TestTrack() {
    content::buildTestTrack(world);
    world.frame(0.0f); // wakes the scene; no physics step yet
    car = world.findWithTag("Car");
    controller = car->getComponent<velora::CarController>();
    suspension = car->getComponent<velora::CarSuspension>();
    body = car->getComponent<engine::RigidBody>();
  }

  /// Moves the car to rest over a ground point, heading along yawDegrees, stopped.
  void place(const engine::Vec3& ground, float yawDegrees = 0.0f) {
    car->transform().setRotation(engine::math::euler(0, yawDegrees, 0));
    controller->SetPositionOver(ground);
    body->setVelocity(engine::Vec3(0));
    body->setAngularVelocity(engine::Vec3(0));
  }

  /// Runs frames of 1/60 s for the given seconds; each frame calls watch, if given.
  void run(float seconds, const std::function<void()>& watch = {}) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) {
      world.frame(1.0f / 60.0f);
      if (watch) watch();
    }
  }
  void drive(float steering, float throttle, bool handbrake, float seconds,
             const std::function<void()>& watch = {}) {
    controller->UpdateControls(steering, throttle, handbrake);
    run(seconds, watch);
  }

  float speed() const { return engine::math::magnitude(controller->GetVelocity()); }
  float driftDegrees() const { return controller->GetDriftAngle() * engine::math::kRad2Deg; }
  /// cos of the tilt from upright.
  float uprightness() const { return car->transform().up().y; }
  int wheelsGrounded() const {
    int n = 0;
    for (velora::SurfaceType s : controller->GetWheelSurfaceTypes()) n += s != velora::SurfaceType::none;
    return n;
  }
};

} // namespace cartest
