/*
 * Exercises routines, copying and destruction with objects that have no meshes. build() makes an
 * inactive template with a spinning child, and a root object whose Spawner copies that template
 * once a second while DemoReport holds a handle to the Spawner. At the end the report reads the
 * Spawner's running count and logs it.
 */
#include "content/scenes/DemoScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <string>

namespace content {
namespace {

using namespace engine;

struct SpinnerSettings {
  float degreesPerSecond = 90.0f;
};

/// Turns its object about y at a fixed rate.
class Spinner : public WithSettings<Component, SpinnerSettings> {
public:
  void update() override { transform().rotate(Vec3(0, degreesPerSecond * time().deltaTime(), 0)); }
};

struct SpawnerSettings {
  Handle<GameObject> prototype;
};

/// Every second, copies a template into the scene and retires the oldest copy.
class Spawner : public WithSettings<Component, SpawnerSettings> {
public:
  int spawned = 0;

  void start() override { startRoutine(Spawn()); }

private:
  // Holds at most three copies between waits: the fourth is added first, then the oldest is
  // destroyed. Copies line up at x = 0 to 4 and start again at 0 with the sixth.
  Routine Spawn() {
    std::vector<Handle<GameObject>> alive;
    while (true) {
      co_await WaitSeconds{1.0f};
      // The template may have gone during the wait; without it the routine ends for good.
      if (!prototype) co_return;
      GameObject& copy = world().instantiate(*prototype, Vec3(static_cast<float>(spawned % 5), 0, 0), math::identity());
      // The template is inactive, so its copy is switched on explicitly.
      copy.setActive(true);
      alive.emplace_back(copy);
      ++spawned;
      if (alive.size() > 3) {
        // Something else may have destroyed the copy already, so its handle is tested first.
        if (alive.front()) world().destroy(*alive.front());
        alive.erase(alive.begin());
      }
    }
  }
};

struct DemoReportSettings {
  Handle<Spawner> spawner;
};

/// Reports how the demo went when the world ends.
class DemoReport : public WithSettings<Component, DemoReportSettings> {
public:
  void onDestroy() override {
    if (spawner) log::info("demo: spawned " + std::to_string(spawner->spawned) + " copies");
  }
};

void build(World& world) {
  GameObject& prototype = world.createObject("Spinner");
  prototype.setActive(false);
  prototype.addComponent<Spinner>();
  world.createObject("Blade", &prototype.transform()).addComponent<Spinner>().degreesPerSecond = -180.0f;

  GameObject& root = world.createObject("Demo");
  Spawner& spawner = root.addComponent<Spawner>();
  spawner.prototype = prototype;
  root.addComponent<DemoReport>().spawner = spawner;
}

} // namespace

void registerDemoScene(SceneRegistry& registry) {
  registry.add("demo", build, "engine demo: routines, copies and deferred destruction");
}

} // namespace content
