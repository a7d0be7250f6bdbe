/*
 * Implements the record's lookups and its ownership changes. Ownership ignores ASCII letter case,
 * while high scores, car colours and settings are looked up by the text as given.
 */
#include "inventory/InventoryData.h"

#include "Utils/TextUtil.h"

#include <algorithm>

namespace velora {
namespace {

// Only the searched name is lowered; list entries are compared as they stand, so an entry stored
// as "Desert" would not match even "Desert".
bool contains(const TextList& list, std::u16string_view name) {
  const std::u16string lower = LowerAscii(name);
  return std::find(list.begin(), list.end(), lower) != list.end();
}

} // namespace

bool InventoryData::IsCarOwned(std::u16string_view carApiName) const { return contains(_carsOwnedNames, carApiName); }

void InventoryData::SetCarOwned(std::u16string_view carApiName) {
  // The check keeps a repeated purchase or grant from adding a second entry.
  if (!IsCarOwned(carApiName)) _carsOwnedNames.push_back(LowerAscii(carApiName));
}

bool InventoryData::IsStageOwned(std::u16string_view stageApiName) const {
  return contains(_stagesOwnedNames, stageApiName);
}

void InventoryData::SetStageOwned(std::u16string_view stageApiName) {
  if (!IsStageOwned(stageApiName)) _stagesOwnedNames.push_back(LowerAscii(stageApiName));
}

std::int32_t InventoryData::GetHighScore(std::u16string_view stageApiName) const {
  return _highScores.ContainsKey(stageApiName) ? _highScores.Get(stageApiName) : 0;
}

std::int32_t InventoryData::GetCarColorIndex(std::u16string_view carApiName) const {
  auto it = _carColorIndices.find(std::u16string(carApiName));
  return it == _carColorIndices.end() ? 0 : it->second;
}

std::optional<std::u16string> InventoryData::GetGameSetting(std::u16string_view settingApiName) const {
  auto it = _gameSettings.find(std::u16string(settingApiName));
  // An absent setting stays distinct from one stored as empty text, so callers can apply their own
  // default.
  if (it == _gameSettings.end()) return std::nullopt;
  return it->second;
}

} // namespace velora
