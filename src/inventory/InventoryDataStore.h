#pragma once
// Owns the live player record: loads it once when made, repairs it, and saves it
// whole on request through the atomic preferences store.
#include "Storage/ScrambleKeys.h"
#include "inventory/InventoryData.h"
#include "inventory/PrefsJsonDataPersistor.h"

#include <filesystem>
#include <string>

namespace engine {
class Preferences;
class Random;
} // namespace engine

namespace velora {

class InventoryDataStore {
public:
  /// Loads at once; `Data` is ready when the constructor returns. `deviceId` makes
  /// the default user id; `random` draws the default user name.
  InventoryDataStore(engine::Preferences& preferences, std::string deviceId, engine::Random& random,
                     ScrambleKeys keys = {});

  InventoryData& Data() { return _data; }
  const InventoryData& Data() const { return _data; }

  /// Writes the record and flushes the store to disk. False when the store could
  /// not be written (the error is logged by the store), or when a record of another
  /// version could not be kept aside: then the stored one is never overwritten.
  bool Save();

  /// Where a record of another format version was kept before it was replaced;
  /// empty when none was.
  const std::filesystem::path& KeptAsidePath() const { return _keptAside; }

private:
  void Load();
  InventoryData GetDefaultData();
  void EnsureIdValid(InventoryData& data);
  void KeepOldStoreAside(std::int32_t version);

  engine::Preferences& _preferences;
  std::string _deviceId;
  engine::Random& _random;
  PrefsJsonDataPersistor _prefsJsonDataPersistor;
  InventoryData _data;
  std::filesystem::path _keptAside;
  bool _saveBlocked = false;
};

} // namespace velora
