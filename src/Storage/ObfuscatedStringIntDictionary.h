#pragma once
// A map from text to integer whose keys and values are both held scrambled; the
// map itself never sees a plain key.
#include "Storage/StorageValue.h"
#include "Storage/XOREncryptorDecryptor.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace velora {

class ObfuscatedStringIntDictionary {
public:
  using Map = TextIntMap;

  ObfuscatedStringIntDictionary() = default;
  static ObfuscatedStringIntDictionary FromStringIntDictionary(const Map& origin);
  /// Entries taken as already scrambled.
  static ObfuscatedStringIntDictionary FromObfuscatedStringIntDictionary(
      const Map& origin);

  void Set(std::u16string_view key, std::int32_t value);
  void SetByObfuscatedKeyAndValue(std::u16string key, std::int32_t value) { _obfuscatedInternals[std::move(key)] = value; }
  /// The key must be present (test with ContainsKey first).
  std::int32_t Get(std::u16string_view key) const;
  bool ContainsKey(std::u16string_view key) const;
  /// The scrambled map itself.
  const Map& GetObfuscatedDictionary() const { return _obfuscatedInternals; }
  Map& GetObfuscatedDictionary() { return _obfuscatedInternals; }

  bool operator==(const ObfuscatedStringIntDictionary& o) const { return _obfuscatedInternals == o._obfuscatedInternals; }

private:
  Map _obfuscatedInternals;
};

} // namespace velora
