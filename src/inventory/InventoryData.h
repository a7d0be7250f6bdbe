/*
 * Holds the player's record in memory: identity, coins, ownership, scores, car colours and
 * settings. It is a plain value that can be copied and compared; it does no loading or saving
 * itself. The whole-collection setters replace contents without checking or lowering names, while
 * SetCarOwned and SetStageOwned normalise theirs. Callers therefore have to pass high-score and
 * colour names in the same letter case when writing and reading.
 */
#pragma once
// Everything the game remembers about the player, in one record. Texts are UTF-16
// code units as stored; car and stage names are kept lower case.
#include "Storage/ObfuscatedInt.h"
#include "Storage/ObfuscatedStringIntDictionary.h"
#include "Storage/StorageValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace velora {

class InventoryData {
public:
  explicit InventoryData(std::u16string userId = {}) : _userId(std::move(userId)) {}

  const std::u16string& GetUserId() const { return _userId; }
  void SetUserId(std::u16string userId) { _userId = std::move(userId); }
  const std::u16string& GetUserName() const { return _userName; }
  void SetUserName(std::u16string newUserName) { _userName = std::move(newUserName); }
  const std::u16string& GetSelectedCarName() const { return _selectedCarName; }
  void SetSelectedCarName(std::u16string newSelectedCarName) { _selectedCarName = std::move(newSelectedCarName); }
  // Gives access to the stored amount itself, so changes through this reference alter the record
  // without SetCoins. The reference is valid only while the record lives.
  ObfuscatedInt& GetCoins() { return _coins; }
  const ObfuscatedInt& GetCoins() const { return _coins; }
  void SetCoins(ObfuscatedInt newCoins) { _coins = newCoins; }
  bool GetHasCompletedTutorial() const { return _hasCompletedTutorial; }
  void SetHasCompletedTutorial(bool completed) { _hasCompletedTutorial = completed; }

  const TextList& GetCarsOwnedNames() const { return _carsOwnedNames; }
  // Takes the list as it is: names must already be lower case, or IsCarOwned will not find them,
  // and duplicates are kept.
  void SetCarsOwnedNames(TextList carsOwnedNames) { _carsOwnedNames = std::move(carsOwnedNames); }
  /// Compares the lower-cased name.
  bool IsCarOwned(std::u16string_view carApiName) const;
  /// Adds the lower-cased name unless it is owned.
  void SetCarOwned(std::u16string_view carApiName);

  const TextList& GetStagesOwnedNames() const { return _stagesOwnedNames; }
  // The same rule holds as for cars: the entries must arrive in lower case for IsStageOwned to
  // match them.
  void SetStagesOwnedNames(TextList stagesOwnedNames) { _stagesOwnedNames = std::move(stagesOwnedNames); }
  bool IsStageOwned(std::u16string_view stageApiName) const;
  void SetStageOwned(std::u16string_view stageApiName);

  const ObfuscatedStringIntDictionary& GetHighScores() const { return _highScores; }
  void SetHighScores(ObfuscatedStringIntDictionary highScores) { _highScores = std::move(highScores); }
  /// The name exactly as given; 0 when there is no entry.
  std::int32_t GetHighScore(std::u16string_view stageApiName) const;
  // Stores the score even when it is lower than the present one; keeping the best is up to the
  // caller.
  void SetHighScore(std::u16string_view stageApiName, std::int32_t newHighScore) { _highScores.Set(stageApiName, newHighScore); }

  const TextIntMap& GetCarColorIndices() const { return _carColorIndices; }
  void SetCarColorIndices(TextIntMap carColorIndices) { _carColorIndices = std::move(carColorIndices); }
  /// The name exactly as given; 0 when there is no entry.
  std::int32_t GetCarColorIndex(std::u16string_view carApiName) const;
  void SetCarColorIndex(std::u16string_view carApiName, std::int32_t colorIndex) {
    // Adds the entry or overwrites it. The index is not checked against the car's colour variants,
    // so readers must allow for one out of range.
    _carColorIndices[std::u16string(carApiName)] = colorIndex;
  }

  const TextTextMap& GetGameSettings() const { return _gameSettings; }
  void SetGameSettings(TextTextMap gameSettings) { _gameSettings = std::move(gameSettings); }
  /// The stored text; absent when the setting was never stored.
  std::optional<std::u16string> GetGameSetting(std::u16string_view settingApiName) const;
  // Values are kept as text whatever their type, so the writer and the reader must agree on the
  // format.
  void SetGameSetting(std::u16string_view settingApiName, std::u16string settingValue) {
    _gameSettings[std::u16string(settingApiName)] = std::move(settingValue);
  }
  // Tells a stored setting from a missing one whatever its value, which lets a loader recognise
  // records that lack a key.
  bool IsGameSettingSaved(std::u16string_view settingApiName) const {
    return _gameSettings.find(std::u16string(settingApiName)) != _gameSettings.end();
  }

  // Compares all the fields below, and a field added later joins in by itself, provided its type
  // can be compared.
  bool operator==(const InventoryData&) const = default;

private:
  std::u16string _userId;
  std::u16string _userName;
  std::u16string _selectedCarName;
  ObfuscatedInt _coins;
  bool _hasCompletedTutorial = false;
  TextList _stagesOwnedNames;
  TextList _carsOwnedNames;
  ObfuscatedStringIntDictionary _highScores;
  TextIntMap _carColorIndices;
  TextTextMap _gameSettings;
};

} // namespace velora
