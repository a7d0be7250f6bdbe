#pragma once
// The single gateway to the player's persistent state: owned cars and stages, the
// selected car and colour, coins, high scores, the user name and id, the tutorial
// flag and the stored settings as typed values. It also applies a finished run's
// summary to the coins and the high score, exactly once.
#include "Storage/ScrambleKeys.h"
#include "app/GameSystem.h"
#include "inventory/IProfanityDetector.h"
#include "inventory/InventoryDataStore.h"
#include "records/RunSummary.h"

#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class Preferences;
}

namespace velora {

class CarConfiguration;
class CarFamily;

/// The template's configuration.
struct PlayerInventorySettings {
  /// User names allowed without the profanity and length tests, lower case.
  std::vector<std::u16string> _lowercaseWhiteListedNames;
  /// The profanity detector's word list.
  std::vector<std::string> profanityWords;
  ScrambleKeys scrambleKeys;
  /// Development builds start every run with kDevelopmentCoins.
  bool developmentCoins = true;
};

class PlayerInventory : public engine::WithSettings<GameSystem<PlayerInventory>, PlayerInventorySettings> {
public:
  static constexpr const char* defaultCar = "ae86";
  static constexpr int kDevelopmentCoins = 100000;

  PlayerInventory();
  ~PlayerInventory() override;

  // Run summary.
  RunSummary LastRunSummary;
  bool hasRunSummaryBeenApplied = false;
  void SetNewRunSummary(const RunSummary& runSummary);
  /// Once per summary: the high score under the summary's own stage, and the coins.
  void ApplyRunSummary();

  /// Saves the record; false when it could not be written.
  bool Save();

  // Cars.
  /// The selected family; the first car when the stored one no longer exists, null
  /// only when no car is configured.
  CarFamily* SelectedCarGroup();
  /// Does not save.
  void SetSelectedCarGroup(CarFamily& family);
  /// The selected variant's record; null only when no car is configured.
  CarConfiguration* SelectedCarConfiguration();
  void AddCar(const CarFamily& car);
  void AddCar(std::string_view name);
  bool OwnsCar(std::string_view name) const;
  /// The family named so (ignoring case); else the first car with a warning; null
  /// with an error when no car is configured.
  CarFamily* GetCarByName(std::string_view name);
  /// The stored index for the name as given, within the car's variants.
  int GetCarColorIndex(std::string_view carName);
  void SetCarColor(const CarFamily& car, int index);

  // Coins, stages, scores.
  ObfuscatedInt& Coins();
  void SetCoins(ObfuscatedInt coins);
  int GetHighScore(std::string_view stageName) const;
  /// Only a higher score is stored; does not save.
  void TrySetHighScore(std::string_view stageName, int score);
  void AddStage(std::string_view name);
  bool OwnsStage(std::string_view name) const;
  bool HasCompletedTutorial() const;
  /// Does not save.
  void SetHasCompletedTutorial(bool completed);
  /// A score above 0 in the stage "forest".
  bool HasCompletedFirstRun() const;

  // User.
  const std::u16string& UserName() const;
  /// Takes only a valid name; warns about any other.
  void SetUserName(std::u16string_view name);
  bool IsValidUserName(std::u16string_view text, std::vector<std::string>* errors = nullptr) const;
  /// A valid name is set and saved.
  void TrySetUserName(std::u16string_view newName);
  const std::u16string& GetUserId() const;

  // Settings, stored as invariant text; none of these saves.
  template <class T>
  T GetGameSetting(std::string_view key, T defaultValue) const;
  void SetGameSetting(std::string_view key, std::int32_t value);
  void SetGameSetting(std::string_view key, float value);
  void SetGameSetting(std::string_view key, bool value);
  void SetGameSetting(std::string_view key, std::u16string_view value);
  /// Not a truth value: a text literal.
  void SetGameSetting(std::string_view key, const char16_t* value) { SetGameSetting(key, std::u16string_view(value)); }
  bool IsGameSettingSaved(std::string_view key) const;

  /// The live record (for tests and tools).
  InventoryDataStore& DataStore() { return *_dataStore; }

protected:
  void AwakeSystem() override;

private:
  void SetHighScore(std::string_view stageName, int score);
  void EnsureDataValidity();
  std::optional<std::u16string> SettingText(std::string_view key) const;
  void LogSettingMissing(std::string_view key, const char* typeName) const;
  const std::vector<CarFamily*>* Cars();

  CarFamily* _selectedCar = nullptr;
  std::unique_ptr<IProfanityDetector> _profanityFilter;
  std::unique_ptr<engine::Preferences> _memoryPreferences; // when the world has no store
  std::unique_ptr<InventoryDataStore> _dataStore;
  engine::Connection _sceneChangeListener;
};

} // namespace velora
