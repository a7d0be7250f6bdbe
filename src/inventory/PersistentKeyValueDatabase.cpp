/*
 * On awake, opens the key-value file in the world's data folder and loads it; without a DataFolder
 * the folder stays empty and nothing is kept on disk.
 */
#include "inventory/PersistentKeyValueDatabase.h"

#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"

namespace velora {

void PersistentKeyValueDatabase::AwakeSystem() {
  std::filesystem::path folder;
  bool writable = false;
  if (const engine::DataFolder* f = world().findModule<engine::DataFolder>()) {
    folder = f->path();
    writable = f->writable();
  }
  db = std::make_unique<SingleObjectDatabase<KeyValueMap>>(folder, filename, writable);
  data = db->Load();
}

} // namespace velora
