/*
 * Loading happens in the constructor: a record in the current format is read, otherwise a default
 * one is used, and if any record key exists the old store file is copied aside first. The record
 * is then repaired and held in memory, where callers change it directly through Data(). Changes
 * reach the disk only through Save(), which a failed copy blocks for the rest of this object's
 * life.
 */
#include "inventory/InventoryDataStore.h"

#include "Utils/TextUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"

#include <algorithm>
#include <system_error>

namespace velora {

InventoryDataStore::InventoryDataStore(engine::Preferences& preferences, std::string deviceId, engine::Random& random,
                                       ScrambleKeys keys)
    : _preferences(preferences),
      _deviceId(std::move(deviceId)),
      _random(random),
      _prefsJsonDataPersistor(preferences, keys) {
  Load();
}

void InventoryDataStore::Load() {
  // The default is built even when a stored record then replaces it, so each load draws from
  // _random.
  InventoryData data = GetDefaultData();
  const std::int32_t version = _prefsJsonDataPersistor.GetLastSavedVersion();
  if (version == PrefsJsonDataPersistor::GetMaxVersion()) {
    data = _prefsJsonDataPersistor.Read();
  } else if (_prefsJsonDataPersistor.HasAnyRecordKey()) {
    // A record this game cannot read: the first save would overwrite it, so a
    // copy of the store goes aside first and a downgrade never costs the coins.
    KeepOldStoreAside(version);
  }
  // Runs on both paths: the default record has no user id yet and gets it here.
  EnsureIdValid(data);
  _data = std::move(data);
}

InventoryData InventoryDataStore::GetDefaultData() {
  InventoryData d{std::u16string()};
  d.SetUserName(ToUtf16("User" + std::to_string(_random.range(10000, 99999))));
  d.SetHasCompletedTutorial(false);
  d.SetSelectedCarName(u"ae86");
  d.SetCoins(ObfuscatedInt(0));
  d.SetStagesOwnedNames({u"forest"});
  d.SetCarsOwnedNames({u"ae86"});
  return d;
}

void InventoryDataStore::EnsureIdValid(InventoryData& data) {
  // An id is made only when none is stored: device id "abc" gives "abc1". An existing id stays,
  // even if the device id has changed.
  if (data.GetUserId().empty()) data.SetUserId(ToUtf16(_deviceId + "1"));
  data.SetCoins(ObfuscatedInt(std::max(0, data.GetCoins().GetValue())));
}

void InventoryDataStore::KeepOldStoreAside(std::int32_t version) {
  const std::string versionText = version < 0 ? std::string("unknown") : std::to_string(version);
  const std::filesystem::path& file = _preferences.filePath();
  std::string bytes, error;
  if (file.empty() || engine::readWholeFile(file, bytes, error) != engine::FileReadResult::ok) {
    engine::log::warning("InventoryDataStore: the stored record has format version " + versionText +
                         ", not " + std::to_string(PrefsJsonDataPersistor::kVersion) +
                         "; starting from a new record, and there is no store file to keep aside" +
                         (error.empty() ? std::string() : " (" + error + ")"));
    return;
  }
  std::filesystem::path aside;
  std::error_code ec;
  // The suffix is added to the whole file name: version 3 gives ".version-3.bak", then
  // ".version-3-2.bak" if that exists, so earlier copies are kept.
  for (int n = 1; n < 1000; ++n) {
    aside = file;
    aside += ".version-" + versionText + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".bak";
    if (!std::filesystem::exists(aside, ec)) break;
  }
  if (!engine::writeFileAtomically(aside, bytes, error)) {
    // Nothing may overwrite a record that could not be copied.
    engine::log::error("InventoryDataStore: could not keep the old store aside (" + error +
                       "); the record is not saved this run, so the stored one is not lost");
    _saveBlocked = true;
    return;
  }
  _keptAside = aside;
  engine::log::warning("InventoryDataStore: the stored record has format version " + versionText + ", not " +
                       std::to_string(PrefsJsonDataPersistor::kVersion) +
                       "; starting from a new record. The old store is kept at " + aside.string());
}

bool InventoryDataStore::Save() {
  // Checked before Write(), so the old values in the preferences are not even replaced in memory.
  if (_saveBlocked) return false;
  _prefsJsonDataPersistor.Write(_data);
  return _preferences.save();
}

} // namespace velora
