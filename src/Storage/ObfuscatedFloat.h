#pragma once
// A float held as a scrambled whole part and a scrambled fraction of 10^8.
#include "Storage/XOREncryptorDecryptor.h"

#include <cstdint>
#include <string>

namespace velora {

class ObfuscatedFloat {
public:
  struct FloatDecomp {
    static constexpr float _decimalStorageMultiplier = 100000000.0f;
    std::int32_t WholeValue = 0;
    /// The fraction times 10^8, rounded down.
    std::int32_t DecimalValue = 0;

    /// Whole parts beyond the 32-bit range are clamped to it; NaN reads as 0.
    static FloatDecomp FromValue(float fromValue);
    float GetValue() const;
  };

  explicit ObfuscatedFloat(float initialValue = 0.0f) { SetValue(initialValue); }

  void SetValue(float originalValue);
  float GetValue() const;
  void Add(float change) { SetValue(GetValue() + change); }
  void Add(const ObfuscatedFloat& change) { SetValue(GetValue() + change.GetValue()); }
  /// The shortest text that reads back as the same float.
  std::string ToString() const;

private:
  FloatDecomp _obfuscatedDecomp;
};

} // namespace velora
