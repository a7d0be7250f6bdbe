/*
 * Writes values to the preferences as JSON text and parses them back as the requested type.
 * Scrambling covers the finished JSON and is undone before parsing, so a value must be read in the
 * same mode and with the same key as it was written.
 */
#include "Storage/PrefsJsonStorage.h"

#include "Storage/XOREncryptorDecryptor.h"
#include "Utils/TextUtil.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace velora {

void PrefsJsonStorage::SetValue(std::string_view key, const StorageValue& value) {
  _preferences.setText(key, std::u16string_view(ToJson(value)));
}

void PrefsJsonStorage::SetValueObfuscated(std::string_view key, const StorageValue& value) {
  _preferences.setText(key, std::u16string_view(XOREncryptorDecryptor::StringEncryptDecrypt(ToJson(value), _obfuscationKey)));
}

// Tells only that the key exists, not that its text parses as a given type.
bool PrefsJsonStorage::HasValue(std::string_view key) const { return _preferences.hasKey(key); }

StorageValue PrefsJsonStorage::ReadValue(std::string_view key, StorageType type, StorageValue defaultValue,
                                         bool obfuscated) {
  std::u16string text = _preferences.getText(key);
  if (obfuscated) text = XOREncryptorDecryptor::StringEncryptDecrypt(text, _obfuscationKey);
  return CastValue(text, type, std::move(defaultValue));
}

StorageValue PrefsJsonStorage::CastValue(std::u16string_view objectJson, StorageType type, StorageValue defaultValue) {
  const bool nullable = type != StorageType::integer && type != StorageType::boolean;
  // The caller's default is not used here: empty text counts as a stored absence, which integers
  // and booleans cannot express.
  if (objectJson.empty() && nullable) return StorageValue();
  // Parsing into a separate value keeps a failed attempt from touching the default.
  StorageValue out;
  std::string error;
  if (FromJson(objectJson, type, out, error)) return out;
  engine::log::warning(std::string("Could not deserialize to object of type ") + StorageTypeName(type) +
                       " with JSON: " + ToUtf8(objectJson) + "\nError: " + error);
  return defaultValue;
}

} // namespace velora
