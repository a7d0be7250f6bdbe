/*
 * Setting scrambles the text and getting applies the same function again to restore it, so both
 * must use the same key.
 */
#pragma once
// A text held scrambled with the default key.
#include "Storage/XOREncryptorDecryptor.h"

#include <string>
#include <string_view>

namespace velora {

class ObfuscatedString {
public:
  explicit ObfuscatedString(std::u16string_view initialValue = {}) { SetValue(initialValue); }
  void SetValue(std::u16string_view originalValue) {
    _value = XOREncryptorDecryptor::StringEncryptDecrypt(originalValue);
  }
  // Each call builds a new plain string; changing it leaves the stored text alone.
  std::u16string GetValue() const { return XOREncryptorDecryptor::StringEncryptDecrypt(_value); }

private:
  std::u16string _value;
};

} // namespace velora
