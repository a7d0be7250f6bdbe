#pragma once
// The key-value storage on the preferences store: every value as JSON text,
// optionally scrambled as a whole with the storage key. Texts stay UTF-16 from
// end to end, so whatever code units a value holds come back exactly.
#include "Storage/IKeyValueStorage.h"
#include "Storage/ScrambleKeys.h"

#include <cstdint>

namespace engine {
class Preferences;
}

namespace velora {

class PrefsJsonStorage : public IKeyValueStorage {
public:
  explicit PrefsJsonStorage(engine::Preferences& preferences, std::int32_t obfuscationKey = ScrambleKeys::kStorageKey)
      : _preferences(preferences), _obfuscationKey(obfuscationKey) {}

  void SetValue(std::string_view key, const StorageValue& value) override;
  void SetValueObfuscated(std::string_view key, const StorageValue& value) override;
  bool HasValue(std::string_view key) const override;

  /// Parses `objectJson` as the wanted type. Empty text is the absent object for a
  /// nullable type. On failure logs the two-line warning and returns the default.
  static StorageValue CastValue(std::u16string_view objectJson, StorageType type, StorageValue defaultValue);

protected:
  StorageValue ReadValue(std::string_view key, StorageType type, StorageValue defaultValue, bool obfuscated) override;

private:
  engine::Preferences& _preferences;
  std::int32_t _obfuscationKey;
};

} // namespace velora
