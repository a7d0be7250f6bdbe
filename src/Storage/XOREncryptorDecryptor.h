#pragma once
// A reversible XOR scrambler: every operation is its own inverse. Obfuscation
// only; the same keys are used on every device.
#include "Storage/ScrambleKeys.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velora {

class XOREncryptorDecryptor {
public:
  static constexpr std::int32_t defaultKey = ScrambleKeys::kDefaultKey;

  static std::int32_t IntEncryptDecrypt(std::int32_t intToEncryptDecrypt, std::int32_t key = defaultKey) {
    return intToEncryptDecrypt ^ key;
  }
  /// Same length out; code unit i is XORed with the key's low 16 bits.
  static std::u16string StringEncryptDecrypt(std::u16string_view textToEncryptDecrypt, std::int32_t key = defaultKey);
};

} // namespace velora
