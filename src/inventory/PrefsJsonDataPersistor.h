#pragma once
// Maps the player record to eleven keys of the key-value storage, format version 2.
#include "Storage/IKeyValueStorage.h"
#include "Storage/ScrambleKeys.h"
#include "inventory/InventoryData.h"

#include <memory>

namespace engine {
class Preferences;
}

namespace velora {

class PrefsJsonDataPersistor {
public:
  static constexpr std::int32_t kVersion = 2;
  /// Every key the record is stored under, in write order.
  static constexpr const char* kKeys[] = {"Version",         "ObfuscatedCoins",  "UserName",
                                          "UserId",          "HasCompletedTutorial", "SelectedCarName",
                                          "StagesOwnedNames", "CarsOwnedNames",  "ObfuscatedHighScores",
                                          "CarColorIndices", "GameSettings"};

  /// A PrefsJsonStorage on the preferences store, scrambled with keys.storageKey.
  PrefsJsonDataPersistor(engine::Preferences& preferences, ScrambleKeys keys);
  PrefsJsonDataPersistor(std::unique_ptr<IKeyValueStorage> storage, ScrambleKeys keys);

  void Write(const InventoryData& inventoryData);
  InventoryData Read();
  /// The stored version; -1 when there is none or it is below 2.
  std::int32_t GetLastSavedVersion();
  static std::int32_t GetMaxVersion() { return kVersion; }
  /// Whether any key of the record is stored.
  bool HasAnyRecordKey() const;

  IKeyValueStorage& Storage() { return *_storage; }

private:
  std::unique_ptr<IKeyValueStorage> _storage;
  /// Turns the in-memory scrambling into the record's and back; 0 with the default keys.
  std::int32_t _valueKeyDelta;
};

} // namespace velora
