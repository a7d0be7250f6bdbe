#pragma once
// A floor far beneath the scene: a car that falls below it (off the edge of the
// test track, through a gap) is put back where it can drive, with a warning,
// instead of falling for the rest of the run. Back on the road piece it was
// over or reached last (the R key's placement) when it has a tracker, else where
// it started. In a scene with a run, the run's own rules end a fall instead
// (the air time), so the floor stands aside there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content {

class CarFloor : public engine::Component {
public:
  struct Settings {
    /// m: below every road, field and track of the game's scenes.
    float height = -30.0f;
  };
  Settings settings;

  CarFloor() = default;
  CarFloor(const CarFloor& o) : Component(o), settings(o.settings) {}

  void start() override;
  void physicsStep() override;

  /// Falls caught so far.
  int catches() const { return _catches; }

private:
  engine::Vec3 _startPosition{0.0f};
  engine::Quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  int _catches = 0;
};

} // namespace content
