/*
 * Converts the player record to and from separate storage keys. Coins and high scores are
 * scrambled in memory with one key and in the record with another; Write() and Read() go from one
 * to the other by applying a single delta. Read() does not look at the version, so callers must
 * check GetLastSavedVersion() first.
 */
#include "inventory/PrefsJsonDataPersistor.h"

#include "Storage/PrefsJsonStorage.h"

namespace velora {

using X = XOREncryptorDecryptor;

PrefsJsonDataPersistor::PrefsJsonDataPersistor(engine::Preferences& preferences, ScrambleKeys keys)
    : PrefsJsonDataPersistor(std::make_unique<PrefsJsonStorage>(preferences, keys.storageKey), keys) {}

// XOR of both keys, so one step swaps them. With example keys 5 in memory and 3 in the record the
// delta is 6: the value 9 is held as 12, and 12 ^ 6 = 10, which is 9 ^ 3.
PrefsJsonDataPersistor::PrefsJsonDataPersistor(std::unique_ptr<IKeyValueStorage> storage, ScrambleKeys keys)
    : _storage(std::move(storage)), _valueKeyDelta(keys.valueKey ^ XOREncryptorDecryptor::defaultKey) {}

void PrefsJsonDataPersistor::Write(const InventoryData& d) {
  TextIntMap highScores;
  for (const auto& [k, v] : d.GetHighScores().GetObfuscatedDictionary())
    highScores[X::StringEncryptDecrypt(k, _valueKeyDelta)] = X::IntEncryptDecrypt(v, _valueKeyDelta);

  // Keys written here must also be in kKeys, or HasAnyRecordKey() would miss them.
  _storage->SetValue("Version", kVersion);
  _storage->SetValueObfuscated("ObfuscatedCoins", X::IntEncryptDecrypt(d.GetCoins().GetObfuscatedValue(), _valueKeyDelta));
  _storage->SetValue("UserName", d.GetUserName());
  _storage->SetValue("UserId", d.GetUserId());
  _storage->SetValue("HasCompletedTutorial", d.GetHasCompletedTutorial());
  _storage->SetValue("SelectedCarName", d.GetSelectedCarName());
  _storage->SetValue("StagesOwnedNames", d.GetStagesOwnedNames());
  _storage->SetValue("CarsOwnedNames", d.GetCarsOwnedNames());
  _storage->SetValueObfuscated("ObfuscatedHighScores", highScores);
  _storage->SetValue("CarColorIndices", d.GetCarColorIndices());
  _storage->SetValue("GameSettings", d.GetGameSettings());
}

InventoryData PrefsJsonDataPersistor::Read() {
  // Missing texts, lists and maps become empty here, not the starting values of a new player.
  InventoryData d(_storage->GetValue<std::u16string>("UserId").value_or(std::u16string()));
  const std::int32_t coins = _storage->GetValueObfuscated<std::int32_t>("ObfuscatedCoins", -1);
  d.SetCoins(ObfuscatedInt::FromObfuscatedValue(X::IntEncryptDecrypt(coins, _valueKeyDelta)));
  d.SetUserName(_storage->GetValue<std::u16string>("UserName").value_or(std::u16string()));
  d.SetHasCompletedTutorial(_storage->GetValue<bool>("HasCompletedTutorial"));
  d.SetSelectedCarName(_storage->GetValue<std::u16string>("SelectedCarName").value_or(std::u16string()));
  d.SetStagesOwnedNames(_storage->GetValue<TextList>("StagesOwnedNames").value_or(TextList()));
  d.SetCarsOwnedNames(_storage->GetValue<TextList>("CarsOwnedNames").value_or(TextList()));
  d.SetCarColorIndices(_storage->GetValue<TextIntMap>("CarColorIndices").value_or(TextIntMap()));
  d.SetGameSettings(_storage->GetValue<TextTextMap>("GameSettings").value_or(TextTextMap()));
  if (auto stored = _storage->GetValueObfuscated<TextIntMap>("ObfuscatedHighScores")) {
    TextIntMap scores;
    for (const auto& [k, v] : *stored)
      scores[X::StringEncryptDecrypt(k, _valueKeyDelta)] = X::IntEncryptDecrypt(v, _valueKeyDelta);
    d.SetHighScores(ObfuscatedStringIntDictionary::FromObfuscatedStringIntDictionary(scores));
  }
  return d;
}

std::int32_t PrefsJsonDataPersistor::GetLastSavedVersion() {
  if (!_storage->HasValue("Version")) return -1;
  std::int32_t v = _storage->GetValue<std::int32_t>("Version", 0);
  // Version 1 gives -1, while 3 is returned as 3, so a newer format can be told from an old one.
  return v < kVersion ? -1 : v;
}

bool PrefsJsonDataPersistor::HasAnyRecordKey() const {
  // Tells an empty store from an old record, as both give version -1.
  for (const char* k : kKeys)
    if (_storage->HasValue(k)) return true;
  return false;
}

} // namespace velora
