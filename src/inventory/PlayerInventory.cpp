/*
 * Translates between the game's UTF-8 names and typed values and the UTF-16 record held by an
 * InventoryDataStore, adding fallbacks, range limits and case folding on the way. AwakeSystem
 * creates that store, so it must run before the methods that reach the record. Changes are made in
 * memory first: buying a car or stage, choosing a colour and TrySetUserName save at once, while
 * the other setters wait for the next save, which a scene change triggers. The selected car is the
 * one value also cached here, as a pointer resolved from its stored name.
 */
#include "inventory/PlayerInventory.h"

#include "Utils/InvariantNumber.h"
#include "Utils/TextUtil.h"
#include "app/MySceneManager.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Preferences.h"
#include "inventory/CarFamily.h"
#include "inventory/CarInventoryGS.h"
#include "inventory/WordListProfanityDetector.h"

#include <algorithm>

namespace velora {

// Defined here because the header only forward-declares engine::Preferences, and destroying the
// unique_ptr that holds one needs the complete type.
PlayerInventory::PlayerInventory() = default;
PlayerInventory::~PlayerInventory() = default;

void PlayerInventory::AwakeSystem() {
  // An empty cache makes SelectedCarGroup resolve the car from the stored name on its first call.
  _selectedCar = nullptr;
  _profanityFilter = std::make_unique<WordListProfanityDetector>(profanityWords);

  engine::Preferences* preferences = world().findModule<engine::Preferences>();
  if (!preferences) {
    engine::log::warning("PlayerInventory: there is no preferences store; the player record lives in memory only");
    // The data store keeps a reference to the preferences it is given, so this object must outlive
    // it. The header declares _memoryPreferences before _dataStore, and members are destroyed in
    // reverse order; keep them that way round.
    _memoryPreferences = std::make_unique<engine::Preferences>();
    preferences = _memoryPreferences.get();
  }
  std::string deviceId;
  if (const engine::DeviceId* id = world().findModule<engine::DeviceId>()) deviceId = id->value();
  else deviceId = engine::DeviceId::generate();
  _dataStore = std::make_unique<InventoryDataStore>(*preferences, deviceId, world().random(), scrambleKeys);

  // Replaces the loaded balance rather than adding to it, so the next save writes this amount into
  // the record.
  if (developmentCoins && engine::AppInfo::isDevelopmentBuild()) _dataStore->Data().SetCoins(ObfuscatedInt(kDevelopmentCoins));
  EnsureDataValidity();
  // Every scene change saves the record, before anyone else hears of the change.
  if (MySceneManager* scenes = MySceneManager::Instance(world()))
    _sceneChangeListener = scenes->onSceneChangeSave.connect([this] { Save(); });
}

void PlayerInventory::EnsureDataValidity() {
  InventoryData& d = _dataStore->Data();
  // Falls back to the default car when the record selects one the player does not own. The change
  // stays in memory until the next save.
  if (!d.IsCarOwned(d.GetSelectedCarName())) d.SetSelectedCarName(ToUtf16(defaultCar));
}

// Also false while no data store exists, that is, before AwakeSystem has made one.
bool PlayerInventory::Save() { return _dataStore && _dataStore->Save(); }

// ------------------------------------------------------------------ run summary

void PlayerInventory::SetNewRunSummary(const RunSummary& runSummary) {
  LastRunSummary = runSummary;
  hasRunSummaryBeenApplied = false;
}

// The flag makes a repeated call do nothing until SetNewRunSummary clears it. Score and coins
// change in memory only; this method does not save.
void PlayerInventory::ApplyRunSummary() {
  if (hasRunSummaryBeenApplied) return;
  // The stage the run was made in, not whatever scene is active now (the settings
  // may be open over the stage).
  if (!LastRunSummary.StageApiName.empty()) TrySetHighScore(LastRunSummary.StageApiName, LastRunSummary.NewHighScore());
  else engine::log::info("PlayerInventory: the run was not made in a stage; no high score is kept");
  Coins().SetValue(LastRunSummary.NewCoinTotal());
  hasRunSummaryBeenApplied = true;
}

// ------------------------------------------------------------------ cars

const std::vector<CarFamily*>* PlayerInventory::Cars() {
  CarInventoryGS* cars = CarInventoryGS::Instance(world());
  // An empty list counts as no list, so a caller that gets a non-null result may take front() of
  // it.
  if (!cars || cars->Cars.empty()) {
    engine::log::error("PlayerInventory: no car is configured (CarInventoryGS has no cars)");
    return nullptr;
  }
  return &cars->Cars;
}

CarFamily* PlayerInventory::GetCarByName(std::string_view name) {
  const std::vector<CarFamily*>* cars = Cars();
  if (!cars) return nullptr;
  const std::string lower = LowerAscii(name);
  for (CarFamily* f : *cars)
    if (f && LowerAscii(f->ApiName) == lower) return f;
  engine::log::warning(std::string("Could not find default car in resources: ") + defaultCar);
  return cars->front();
}

CarFamily* PlayerInventory::SelectedCarGroup() {
  // The look-up runs once and its result is kept, even when it is the fallback car; the stored
  // name is not corrected then. A null result is not kept, so the next call tries again.
  if (!_selectedCar) _selectedCar = GetCarByName(ToUtf8(_dataStore->Data().GetSelectedCarName()));
  return _selectedCar;
}

void PlayerInventory::SetSelectedCarGroup(CarFamily& family) {
  // Cache and stored name must change together: with the name alone, SelectedCarGroup would go on
  // returning the earlier family.
  _selectedCar = &family;
  _dataStore->Data().SetSelectedCarName(ToUtf16(family.ApiName));
}

CarConfiguration* PlayerInventory::SelectedCarConfiguration() {
  CarFamily* family = SelectedCarGroup();
  if (!family) return nullptr;
  // Must come before the index is limited: with no variants, size() - 1 is unsigned and would wrap
  // to a huge number.
  if (family->StoreConfigurations.empty()) {
    engine::log::error("PlayerInventory: car \"" + family->ApiName + "\" has no colour variants");
    return nullptr;
  }
  // The stored index is trimmed against the registered car; this family may not be it.
  const std::size_t index = std::min(static_cast<std::size_t>(GetCarColorIndex(LowerAscii(family->ApiName))),
                                     family->StoreConfigurations.size() - 1);
  return family->StoreConfigurations[index].CarConfiguration;
}

void PlayerInventory::AddCar(const CarFamily& car) { AddCar(car.ApiName); }

void PlayerInventory::AddCar(std::string_view name) {
  // A car already owned causes no write to disk.
  if (OwnsCar(name)) return;
  _dataStore->Data().SetCarOwned(ToUtf16(name));
  Save();
}

bool PlayerInventory::OwnsCar(std::string_view name) const { return _dataStore->Data().IsCarOwned(ToUtf16(name)); }

int PlayerInventory::GetCarColorIndex(std::string_view carName) {
  // Negative stored values become 0. With three variants a stored 5 becomes 2; a car missing from
  // the list has no upper limit applied.
  int index = std::max(0, _dataStore->Data().GetCarColorIndex(ToUtf16(carName)));
  if (CarInventoryGS* cars = CarInventoryGS::Instance(world()))
    for (const CarFamily* f : cars->Cars)
      if (f && LowerAscii(f->ApiName) == LowerAscii(carName)) {
        const int variants = static_cast<int>(f->StoreConfigurations.size());
        index = std::min(index, std::max(0, variants - 1));
        break;
      }
  return index;
}

void PlayerInventory::SetCarColor(const CarFamily& car, int index) {
  const int variants = static_cast<int>(car.StoreConfigurations.size());
  // The inner max keeps the upper bound at 0 for a car without variants, since std::clamp requires
  // low <= high. With four variants, 7 is stored as 3.
  index = std::clamp(index, 0, std::max(0, variants - 1));
  _dataStore->Data().SetCarColorIndex(LowerAscii(ToUtf16(car.ApiName)), index);
  Save();
}

// ------------------------------------------------------------------ coins, stages, scores

ObfuscatedInt& PlayerInventory::Coins() { return _dataStore->Data().GetCoins(); }
void PlayerInventory::SetCoins(ObfuscatedInt coins) { _dataStore->Data().SetCoins(coins); }

int PlayerInventory::GetHighScore(std::string_view stageName) const {
  // Reading and writing both lower the name, so "Forest" and "forest" share one score.
  return _dataStore->Data().GetHighScore(LowerAscii(ToUtf16(stageName)));
}

void PlayerInventory::TrySetHighScore(std::string_view stageName, int score) {
  if (score > GetHighScore(stageName)) SetHighScore(stageName, score);
}

void PlayerInventory::SetHighScore(std::string_view stageName, int score) {
  _dataStore->Data().SetHighScore(LowerAscii(ToUtf16(stageName)), score);
}

void PlayerInventory::AddStage(std::string_view name) {
  if (OwnsStage(name)) return;
  _dataStore->Data().SetStageOwned(ToUtf16(name));
  Save();
}

bool PlayerInventory::OwnsStage(std::string_view name) const { return _dataStore->Data().IsStageOwned(ToUtf16(name)); }
bool PlayerInventory::HasCompletedTutorial() const { return _dataStore->Data().GetHasCompletedTutorial(); }
void PlayerInventory::SetHasCompletedTutorial(bool completed) { _dataStore->Data().SetHasCompletedTutorial(completed); }
// Derived from the high score, so a run there that scores 0 does not make it true.
bool PlayerInventory::HasCompletedFirstRun() const { return GetHighScore("forest") > 0; }

// ------------------------------------------------------------------ user

const std::u16string& PlayerInventory::UserName() const { return _dataStore->Data().GetUserName(); }
const std::u16string& PlayerInventory::GetUserId() const { return _dataStore->Data().GetUserId(); }

void PlayerInventory::SetUserName(std::u16string_view name) {
  if (!IsValidUserName(name)) {
    engine::log::warning("Attempt to set illegal username: " + ToUtf8(name));
    return;
  }
  _dataStore->Data().SetUserName(std::u16string(name));
}

bool PlayerInventory::IsValidUserName(std::u16string_view text, std::vector<std::string>* errors) const {
  std::vector<std::string> found;
  const std::u16string lower = LowerAscii(text);
  // Only the typed name is lowered, so a list entry containing capitals would never match.
  if (std::find(_lowercaseWhiteListedNames.begin(), _lowercaseWhiteListedNames.end(), lower) !=
      _lowercaseWhiteListedNames.end()) {
    if (errors) errors->clear();
    return true;
  }
  if (_profanityFilter && _profanityFilter->ContainsProfanity(lower)) found.push_back("Username cannot contain profanity.");
  // Counts UTF-16 units: four fail, five pass, and a character outside the basic plane counts as
  // two.
  if (text.size() <= 4) found.push_back("Username must be at least 5 characters.");
  const bool valid = found.empty();
  if (errors) *errors = std::move(found);
  return valid;
}

void PlayerInventory::TrySetUserName(std::u16string_view newName) {
  // Unlike SetUserName, rejects an invalid name without logging.
  if (!IsValidUserName(newName)) return;
  _dataStore->Data().SetUserName(std::u16string(newName));
  Save();
}

// ------------------------------------------------------------------ settings

std::optional<std::u16string> PlayerInventory::SettingText(std::string_view key) const {
  return _dataStore->Data().GetGameSetting(ToUtf16(key));
}

void PlayerInventory::LogSettingMissing(std::string_view key, const char* typeName) const {
  engine::log::info("GameSettings: Could not get " + std::string(key) + " or convert it to " + typeName + ".");
}

// Missing and unreadable text end the same way: a log line and the default, which is not stored.
template <class T>
T PlayerInventory::GetGameSetting(std::string_view key, T defaultValue) const {
  std::optional<std::u16string> text = SettingText(key);
  if constexpr (std::is_same_v<T, std::int32_t>) {
    if (text)
      if (auto v = ParseInvariantInt(ToUtf8(*text))) return *v;
    LogSettingMissing(key, "Int32");
  } else if constexpr (std::is_same_v<T, float>) {
    if (text)
      if (auto v = ParseInvariantFloat(ToUtf8(*text))) return *v;
    LogSettingMissing(key, "Single");
  } else if constexpr (std::is_same_v<T, bool>) {
    if (text) {
      const std::u16string lower = LowerAscii(*text);
      if (lower == u"true") return true;
      if (lower == u"false") return false;
    }
    LogSettingMissing(key, "Boolean");
  } else {
    static_assert(std::is_same_v<T, std::u16string>, "settings are integers, floats, truth values or texts");
    if (text) return *text;
    LogSettingMissing(key, "String");
  }
  return defaultValue;
}

// The template's body is visible only in this source file, so each supported type is instantiated
// here. A new type needs its own branch above and a line here, or callers elsewhere fail to link.
template std::int32_t PlayerInventory::GetGameSetting<std::int32_t>(std::string_view, std::int32_t) const;
template float PlayerInventory::GetGameSetting<float>(std::string_view, float) const;
template bool PlayerInventory::GetGameSetting<bool>(std::string_view, bool) const;
template std::u16string PlayerInventory::GetGameSetting<std::u16string>(std::string_view, std::u16string) const;

void PlayerInventory::SetGameSetting(std::string_view key, std::int32_t value) {
  _dataStore->Data().SetGameSetting(ToUtf16(key), ToUtf16(FormatInvariant(value)));
}
void PlayerInventory::SetGameSetting(std::string_view key, float value) {
  _dataStore->Data().SetGameSetting(ToUtf16(key), ToUtf16(FormatInvariant(value)));
}
void PlayerInventory::SetGameSetting(std::string_view key, bool value) {
  // GetGameSetting lowers the text before comparing, so these capitalised forms read back
  // correctly.
  _dataStore->Data().SetGameSetting(ToUtf16(key), value ? u"True" : u"False");
}
void PlayerInventory::SetGameSetting(std::string_view key, std::u16string_view value) {
  _dataStore->Data().SetGameSetting(ToUtf16(key), std::u16string(value));
}
bool PlayerInventory::IsGameSettingSaved(std::string_view key) const {
  return _dataStore->Data().IsGameSettingSaved(ToUtf16(key));
}

} // namespace velora
