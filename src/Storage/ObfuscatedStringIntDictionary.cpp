#include "Storage/ObfuscatedStringIntDictionary.h"

#include "engine/core/Assert.h"

namespace velora {

using X = XOREncryptorDecryptor;

ObfuscatedStringIntDictionary ObfuscatedStringIntDictionary::FromStringIntDictionary(
    const Map& origin) {
  ObfuscatedStringIntDictionary d;
  for (const auto& [k, v] : origin) d.Set(k, v);
  return d;
}

ObfuscatedStringIntDictionary ObfuscatedStringIntDictionary::FromObfuscatedStringIntDictionary(
    const Map& origin) {
  ObfuscatedStringIntDictionary d;
  // Plain entries passed here would be stored as they are, and Get would not find them under their
  // plain keys.
  for (const auto& [k, v] : origin) d.SetByObfuscatedKeyAndValue(k, v);
  return d;
}

void ObfuscatedStringIntDictionary::Set(std::u16string_view key, std::int32_t value) {
  // An existing key has its value replaced.
  _obfuscatedInternals[X::StringEncryptDecrypt(key)] = X::IntEncryptDecrypt(value);
}

std::int32_t ObfuscatedStringIntDictionary::Get(std::u16string_view key) const {
  auto it = _obfuscatedInternals.find(X::StringEncryptDecrypt(key));
  VELORA_ASSERT(it != _obfuscatedInternals.end(), "ObfuscatedStringIntDictionary::Get of a missing key");
  // If execution continues past the assertion, a missing key reads as 0, just like a stored 0.
  return it == _obfuscatedInternals.end() ? 0 : X::IntEncryptDecrypt(it->second);
}

bool ObfuscatedStringIntDictionary::ContainsKey(std::u16string_view key) const {
  return _obfuscatedInternals.find(X::StringEncryptDecrypt(key)) != _obfuscatedInternals.end();
}

} // namespace velora
