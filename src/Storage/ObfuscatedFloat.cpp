/*
 * Splits a float into two integers, a whole part and a fraction in units of 10^-8, so that each
 * can be scrambled on its own. SetValue splits and then scrambles; GetValue runs the same
 * scrambling call again to restore both parts before joining them.
 */
#include "Storage/ObfuscatedFloat.h"

#include "Utils/InvariantNumber.h"

#include <cmath>
#include <limits>

namespace velora {

ObfuscatedFloat::FloatDecomp ObfuscatedFloat::FloatDecomp::FromValue(float v) {
  FloatDecomp d;
  // NaN fails both range comparisons below and would otherwise reach the integer cast.
  if (std::isnan(v)) return d;
  // Converting a float outside the integer range is undefined: clamp first.
  const float whole = std::floor(v);
  constexpr float kMin = -2147483648.0f;     // exactly representable
  constexpr float kBeyondMax = 2147483648.0f; // the first float above INT32_MAX
  if (whole < kMin) {
    d.WholeValue = std::numeric_limits<std::int32_t>::min();
    return d;
  }
  if (whole >= kBeyondMax) {
    d.WholeValue = std::numeric_limits<std::int32_t>::max();
    return d;
  }
  d.WholeValue = static_cast<std::int32_t>(whole);
  // Flooring keeps the fraction non-negative: -2.25 splits into -3 and 75000000, and GetValue adds
  // 0.75 to -3.
  const float fraction = v - whole; // [0, 1)
  const float scaled = std::floor(fraction * _decimalStorageMultiplier);
  // The subtraction can round up to 1: for -1e-10 the whole part is -1 and scaled is 10^8, so the
  // fraction is capped below one whole.
  d.DecimalValue = scaled >= _decimalStorageMultiplier ? 99999999 : static_cast<std::int32_t>(scaled);
  return d;
}

float ObfuscatedFloat::FloatDecomp::GetValue() const {
  return static_cast<float>(DecimalValue) / _decimalStorageMultiplier + static_cast<float>(WholeValue);
}

void ObfuscatedFloat::SetValue(float originalValue) {
  FloatDecomp d = FloatDecomp::FromValue(originalValue);
  _obfuscatedDecomp.WholeValue = XOREncryptorDecryptor::IntEncryptDecrypt(d.WholeValue);
  _obfuscatedDecomp.DecimalValue = XOREncryptorDecryptor::IntEncryptDecrypt(d.DecimalValue);
}

float ObfuscatedFloat::GetValue() const {
  FloatDecomp d;
  d.WholeValue = XOREncryptorDecryptor::IntEncryptDecrypt(_obfuscatedDecomp.WholeValue);
  d.DecimalValue = XOREncryptorDecryptor::IntEncryptDecrypt(_obfuscatedDecomp.DecimalValue);
  return d.GetValue();
}

std::string ObfuscatedFloat::ToString() const { return FormatInvariant(GetValue()); }

} // namespace velora
