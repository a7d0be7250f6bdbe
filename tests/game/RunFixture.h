#pragma once
// Small stand-ins for the run's tests: the fake car, a road piece whose number the
// test sets (the car tracker follows it), and a world with the game systems where a
// scene of the test's own making is loaded by name.
#include "app/SystemsFixture.h"
#include "car/FakeCar.h"
#include "road/CarTracker.h"
#include "road/TrackableRoadSection.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <functional>
#include <string>

namespace runtest {

using testing_support::FakeCar;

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
