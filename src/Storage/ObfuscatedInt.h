#pragma once
// A 32-bit integer that never sits in memory in plain form.
#include "Storage/XOREncryptorDecryptor.h"

#include <cstdint>
#include <string>

namespace velora {

class ObfuscatedInt {
public:
  explicit ObfuscatedInt(std::int32_t initialValue = 0) { SetValue(initialValue); }
  /// Takes an already scrambled integer as it is.
  static ObfuscatedInt FromObfuscatedValue(std::int32_t obfuscatedValue) {
    ObfuscatedInt o;
    o._value = obfuscatedValue;
    return o;
  }

  void SetValue(std::int32_t originalValue) { _value = XOREncryptorDecryptor::IntEncryptDecrypt(originalValue); }
  std::int32_t GetValue() const { return XOREncryptorDecryptor::IntEncryptDecrypt(_value); }
  std::int32_t GetObfuscatedValue() const { return _value; }

  /// Two's-complement wrap-around on overflow.
  void Add(std::int32_t change) {
    SetValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(GetValue()) + static_cast<std::uint32_t>(change)));
  }
  void Add(const ObfuscatedInt& change) { Add(change.GetValue()); }

  std::string ToString() const { return std::to_string(GetValue()); }
  /// The same scrambled integer; no plain value passes through.
  ObfuscatedInt GetCopy() const { return FromObfuscatedValue(_value); }

  bool operator==(const ObfuscatedInt& o) const { return _value == o._value; }

private:
  std::int32_t _value = 0;
};

} // namespace velora
