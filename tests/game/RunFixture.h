#pragma once
// Small stand-ins for the run's tests: a car whose answers the test sets, a road
// piece whose number the test sets (the car tracker follows it), and a world with
// the game systems where a scene of the test's own making is loaded by name.
#include "app/SystemsFixture.h"
#include "car/ICarController.h"
#include "road/CarTracker.h"
#include "road/TrackableRoadSection.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <functional>
#include <string>

namespace runtest {

/// A car that reports what the test says and records the controls it is sent.
class FakeCar : public engine::Component, public velora::ICarController {
public:
  bool grounded = true;
  bool drifting = false;
  float driftAngle = 0.0f; // rad
  engine::Vec3 velocity{0.0f};
  float surfaceScore = 1.0f;
  velora::CarConfiguration* configuration = nullptr;
  // The last controls sent.
  float steering = 0.0f, throttle = 0.0f;
  bool handbrake = false;
  int controlCalls = 0;

  bool IsGrounded() const override { return grounded; }
  bool IsDrifting() const override { return drifting; }
  void SetCarConfiguration(velora::CarConfiguration& c) override { configuration = &c; }
  velora::CarConfiguration* GetCarConfiguration() const override { return configuration; }
  engine::Vec3 GetVelocity() const override { return velocity; }
  float GetDriftAngle() const override { return driftAngle; }
  float GetSignedDriftAngle() const override { return driftAngle; }
  float GetVelocityAngleSigned() const override { return 0.0f; }
  std::array<velora::SurfaceType, 4> GetWheelSurfaceTypes() const override { return {}; }
  void UpdateControls(float s, float a, bool h) override {
    steering = s;
    throttle = a;
    handbrake = h;
    ++controlCalls;
  }
  std::array<velora::SurfaceTypeConfiguration, 4> GetCurrentSurfaceTypeConfigurations() const override {
    velora::SurfaceTypeConfiguration c(velora::SurfaceType::tarmac, 1.0f, surfaceScore);
    return {c, c, c, c};
  }
  void SetPositionOver(const engine::Vec3& p) override { transform().setPosition(p); }
  void SetPositionByCenter(const engine::Vec3& p) override { transform().setPosition(p); }
  engine::Vec3 GetPositionByCenter() const override { return transform().position(); }
  void SetVelocity(const engine::Vec3& v) override { velocity = v; }
  engine::Vec3 GetVelocityInGlobalDirection(const engine::Vec3&) const override { return velocity; }
  engine::Vec3 GetVelocityInLocalDirection(const engine::Vec3&) const override { return velocity; }
  bool IsMovingFastEnoughToDrift() const override { return glm::length(velocity) > 5.0f; }
};

/// A road piece with a number and a safe start the test sets; progress is always 0.
class FakeSection : public engine::Component, public velora::TrackableRoadSection {
public:
  int n = 1;
  engine::Vec3 safePosition{0.0f};
  engine::Quat safeRotation{1.0f, 0.0f, 0.0f, 0.0f};
  int GetN() const override { return n; }
  bool IsGoingForward(const engine::Vec3&, const engine::Vec3&) const override { return true; }
  float GetT(const engine::Vec3&) const override { return 0.0f; }
  engine::Vec3 GetSafeStartPosition() override { return safePosition; }
  engine::Quat GetSafeStartRotation() override { return safeRotation; }
};

/// The fake car tagged "Car" with a tracker kept over a fake piece: piece 1 is new
/// road, piece 0 road already driven.
struct TrackedFakeCar {
  engine::GameObject* object = nullptr;
  FakeCar* car = nullptr;
  velora::CarTracker* tracker = nullptr;
  FakeSection* section = nullptr;

  explicit TrackedFakeCar(engine::World& world) {
    object = &world.createObject("Car");
    object->setTag("Car");
    car = &object->addComponent<FakeCar>();
    tracker = &object->addComponent<velora::CarTracker>();
    section = &world.createObject("Piece").addComponent<FakeSection>();
    tracker->SetCurrentSection(section, nullptr);
  }
  /// Takes effect at the next physics step (the tracker's flags follow the piece).
  void onNewRoad(bool on) { section->n = on ? 1 : 0; }
};

/// A world with the game systems on a temporary data folder.
struct SystemsRun {
  testing_support::SystemsWorld systems;
  engine::World& world = systems.world();

  /// Loads a scene named `name` (a stage's apiName finds its record) built by `build`.
  void load(const std::string& name, std::function<void(engine::World&)> build) {
    world.sceneRegistry().add(name, std::move(build));
    world.loadScene(name);
    world.frame(0.0f);
  }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
};

} // namespace runtest
