#pragma once
// A car without ground in a world with the game's systems (settings, the shared
// random source), and a follower on an object below it.
#include "app/SystemsFixture.h"
#include "car/CarRig.h"

#include "camera/CameraCarFollower.h"
#include "inventory/GameSettings.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace cameratest {

class CameraRig : public ::testing::Test {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  testing_support::SystemsWorld systems;
  engine::World& world = systems.world();
  velora::CarConfiguration record;
  std::unique_ptr<cartest::CarRig> car;
  engine::GameObject* rig = nullptr;
  velora::CameraCarFollower* follower = nullptr;

  void SetUp() override {
    record.DownforceAccelerationPerMS = 0.0f; // no ground here: keep the velocity level
    car = std::make_unique<cartest::CarRig>(world, record);
    car->object->setTag("Car");
    rig = &world.createObject("Rig", &car->object->transform());
    follower = &rig->addComponent<velora::CameraCarFollower>();
    follower->car = car->controller;
  }

  velora::GameSettings& settings() { return systems.system<velora::GameSettings>(); }
  void place(const engine::Vec3& position, float yawDegrees) {
    car->object->transform().setPositionAndRotation(position, engine::math::euler(0.0f, yawDegrees, 0.0f));
  }
  /// Velocity in the car's frame, m/s.
  void slide(const engine::Vec3& local) { car->body->setVelocity(car->object->transform().transformDirection(local)); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(kFrame);
  }
};

} // namespace cameratest
