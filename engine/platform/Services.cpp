/*
 * Fills a world with its modules: the data folder, preferences and device id share one folder
 * path, while physics, rendering and the interface are handed the world itself.
 */
#include "engine/platform/Services.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Interface.h"

namespace engine {

void addEngineServices(World& world, const ServiceOptions& options) {
  world.addModule(std::make_unique<DataFolder>(options.dataFolder));
  // Access stays at its default, readWrite, so given a folder this store may write there.
  world.addModule(std::make_unique<Preferences>(options.dataFolder));
  world.addModule(std::make_unique<DeviceId>(options.dataFolder));
  world.addModule(std::make_unique<Screen>());
  world.addModule(std::make_unique<PhysicsWorld>(world));
  world.addModule(std::make_unique<Rendering>(world));
  // After rendering: the interface draws through it.
  world.addModule(std::make_unique<ui::Interface>(world));
}

} // namespace engine
