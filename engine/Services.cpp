#include "engine/Services.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Interface.h"

namespace engine {

void addEngineServices(World& world, const ServiceOptions& options) {
  const std::filesystem::path& folder = options.dataFolder;
  // One running copy owns the folder; a second one plays on without saving, so
  // neither tears the other's files. Preferences::canSave() tells scripted runs.
  bool writable = !folder.empty();
  if (!folder.empty() && options.lockDataFolder) {
    DataFolderLock lock = DataFolderLock::acquire(folder);
    writable = lock.owned();
    if (!writable) log::warning("velora: " + lock.message() + "; this copy runs without saving");
    world.addModule(std::make_unique<DataFolder>(folder, std::move(lock)));
  } else {
    world.addModule(std::make_unique<DataFolder>(folder));
  }
  // The data folder goes last (modules go in reverse order), so the final save on
  // quit happens while its lock is still held.
  world.addModule(std::make_unique<Preferences>(folder, writable ? Preferences::Access::readWrite
                                                                 : Preferences::Access::readOnly));
  world.addModule(std::make_unique<DeviceId>(folder, writable));
  world.addModule(std::make_unique<Screen>());
  world.addModule(std::make_unique<Clipboard>());
  world.addModule(std::make_unique<PhysicsWorld>(world));
  world.addModule(std::make_unique<Rendering>(world));
  world.addModule(std::make_unique<Audio>(world)); // silent until the program gives it a device
  // After rendering: the interface draws through it.
  world.addModule(std::make_unique<ui::Interface>(world));
}

} // namespace engine
