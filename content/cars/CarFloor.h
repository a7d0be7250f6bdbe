#pragma once
// A floor far beneath every scene: a car that falls below it (off the edge of the
// test track, through a gap) is put back where it can drive, with a warning,
// instead of falling for the rest of the run. It goes back on the road piece it
// was over or reached last (the R key's placement) when it has a tracker, else
// where it started. In a scene with a run, the run's own rules end a fall
// instead (the air time), so the floor stands aside there.
//
// A world service rather than a part of the car: it costs the cars nothing, and
// adds no object to the scene.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldModule.h"

#include <vector>

namespace engine {
class World;
}

namespace velora {
class CarController;
}

namespace content {

class CarFloor : public engine::WorldModule {
public:
  struct Settings {
    /// m: below every road, field and track of the game's scenes.
    float height = -30.0f;
  };
  Settings settings;

  explicit CarFloor(engine::World& world) : _world(world) {}

  /// The world's floor, made on first use.
  static CarFloor& Of(engine::World& world);
  /// Catches the car from now on; where it stands now is where it started.
  void Watch(velora::CarController& car);

  void stepSimulation(float dt) override;

  /// Falls caught so far.
  int Catches() const { return _catches; }

private:
  struct Watched {
    engine::Handle<velora::CarController> car;
    engine::Vec3 startPosition{0.0f};
    engine::Quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  void Catch(Watched& watched);

  engine::World& _world;
  std::vector<Watched> _cars;
  int _catches = 0;
};

} // namespace content
