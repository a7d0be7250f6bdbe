// Scrambled values: the XOR scrambler and the value holders built on it.
#include "Storage/ObfuscatedFloat.h"
#include "Storage/ObfuscatedInt.h"
#include "Storage/ObfuscatedString.h"
#include "Storage/ObfuscatedStringIntDictionary.h"
#include "Storage/XOREncryptorDecryptor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using velora::ObfuscatedFloat;
using velora::ObfuscatedInt;
using velora::XOREncryptorDecryptor;

// Checks that scrambling by XOR undoes itself and that the value holders return what was put in.
// One function both scrambles and unscrambles, so applying it twice with the same key must give
// the input back. The holders for integers, floats and maps are compared both by their plain value
// and by the scrambled form they expose. The surrogate test here serves the sweep over 16-bit code
// units.
bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

TEST(Scrambling, TextsRoundTripWhateverCodeUnitsTheyHold) {
  const std::u16string texts[] = {
      u"",                                    // the empty text stays empty
      u"forest",                              //
      u"\U0001F697 car",                      // a surrogate pair
      std::u16string(1, char16_t(0xD83D)),    // a lone high half
      std::u16string(1, char16_t(0xDE97)),    // a lone low half
      std::u16string({char16_t(0xFFFF), 0}),  // the last code unit and a NUL
  };
  // Only the low 16 bits of a key can affect a code unit. Those of the last key are 0xD800, which
  // turns a NUL into a lone surrogate, so the round trip is also tried on scrambled text that is
  // not valid UTF-16.
  for (std::int32_t key : {XOREncryptorDecryptor::defaultKey, velora::ScrambleKeys::kStorageKey, 0x7FFFD800}) {
    for (const std::u16string& t : texts) {
      std::u16string once = XOREncryptorDecryptor::StringEncryptDecrypt(t, key);
      EXPECT_EQ(once.size(), t.size());
      EXPECT_EQ(XOREncryptorDecryptor::StringEncryptDecrypt(once, key), t);
    }
  }
}

TEST(Scrambling, NoCharacterScramblesIntoASurrogateUnderTheGamesKeys) {
  // Texts that were valid UTF-16 stay valid once scrambled, so the stored record
  // never needs more than a plain code-unit store.
  for (std::int32_t key : {XOREncryptorDecryptor::defaultKey, velora::ScrambleKeys::kStorageKey}) {
    // The counter is wider than a code unit because a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would not end.
    for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
      const char16_t unit = static_cast<char16_t>(c);
      const char16_t scrambled = XOREncryptorDecryptor::StringEncryptDecrypt(std::u16string(1, unit), key)[0];
      // Surrogates share their top five bits, 11011, so this holds only for keys whose bits 11 to
      // 15 are clear. A new key has to meet that too. The assertion stops at the first failure
      // instead of reporting thousands.
      ASSERT_EQ(isSurrogate(unit), isSurrogate(scrambled)) << std::hex << c;
      if (c >= 0xD800 && c < 0xDC00) {
        // High and low halves differ in bit 10, so the key must leave that bit clear as well, or
        // pairs would come out in the wrong order.
        ASSERT_LT(scrambled, 0xDC00) << "a high half stays a high half";
      }
    }
  }
}

TEST(Scrambling, IntegersAndTheirHolders) {
  EXPECT_EQ(XOREncryptorDecryptor::IntEncryptDecrypt(XOREncryptorDecryptor::IntEncryptDecrypt(-123456)), -123456);
  // Zero XOR the key is the key itself.
  EXPECT_EQ(ObfuscatedInt(0).GetObfuscatedValue(), XOREncryptorDecryptor::defaultKey);
  ObfuscatedInt allBits = ObfuscatedInt::FromObfuscatedValue(-1);
  EXPECT_EQ(allBits.GetObfuscatedValue(), -1);
  // The scrambled -1 has its 32 bits set, so XOR with the key flips the key's bits. The key is
  // positive, which makes the result negative.
  EXPECT_EQ(allBits.GetValue(), ~XOREncryptorDecryptor::defaultKey);
  EXPECT_LT(allBits.GetValue(), 0);

  ObfuscatedInt wraps(std::numeric_limits<std::int32_t>::max());
  // The sum has to wrap round to the minimum; plain signed overflow would be undefined behaviour
  // in C++.
  wraps.Add(1);
  EXPECT_EQ(wraps.GetValue(), std::numeric_limits<std::int32_t>::min());
  wraps.Add(ObfuscatedInt(-1));
  EXPECT_EQ(wraps.GetValue(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(wraps.GetCopy(), wraps);
  EXPECT_EQ(ObfuscatedInt(-42).ToString(), "-42");

  velora::ObfuscatedString s(u"secret");
  EXPECT_EQ(s.GetValue(), u"secret");
}

TEST(Scrambling, FloatDecomposition) {
  struct Row {
    float value;
    // The fraction is counted in hundred-millionths, so 0.5 is 50000000. It is not negative even
    // for negative values: -1.5 is -2 + 0.5.
    std::int32_t whole, decimal;
  };
  const Row rows[] = {
      {12.5f, 12, 50000000},
      {0.0f, 0, 0},
      {-3.0f, -3, 0},
      {-1.5f, -2, 50000000}, // floor, then the positive fraction
  };
  for (const Row& r : rows) {
    auto d = ObfuscatedFloat::FloatDecomp::FromValue(r.value);
    EXPECT_EQ(d.WholeValue, r.whole) << r.value;
    EXPECT_EQ(d.DecimalValue, r.decimal) << r.value;
    // Exact comparison works because these fractions are zero or one half, which a float holds
    // without rounding.
    EXPECT_EQ(ObfuscatedFloat(r.value).GetValue(), r.value);
  }
  ObfuscatedFloat sum(1.25f);
  sum.Add(ObfuscatedFloat(2.5f));
  EXPECT_EQ(sum.GetValue(), 3.75f);
}

TEST(Scrambling, FloatsOutsideTheIntegerRangeAreClamped) {
  // Converting these to an integer unchecked is undefined behaviour (UBSan stops it).
  constexpr float kInf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(ObfuscatedFloat::FloatDecomp::FromValue(1e20f).WholeValue, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ObfuscatedFloat::FloatDecomp::FromValue(-1e20f).WholeValue, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ObfuscatedFloat::FloatDecomp::FromValue(kInf).WholeValue, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ObfuscatedFloat::FloatDecomp::FromValue(-kInf).WholeValue, std::numeric_limits<std::int32_t>::min());
  // NaN has no whole part to clamp to, and it reads back as zero.
  EXPECT_EQ(ObfuscatedFloat(std::nanf("")).GetValue(), 0.0f);
  // This is exactly the smallest 32-bit integer, so the clamp must let it through unchanged.
  EXPECT_EQ(ObfuscatedFloat(-2147483648.0f).GetValue(), -2147483648.0f);
}

TEST(Scrambling, MapKeepsKeysAndValuesScrambled) {
  auto d = velora::ObfuscatedStringIntDictionary::FromStringIntDictionary({{u"forest", 2000}});
  EXPECT_TRUE(d.ContainsKey(u"forest"));
  EXPECT_FALSE(d.ContainsKey(u"Forest"));
  EXPECT_EQ(d.Get(u"forest"), 2000);
  const auto& inner = d.GetObfuscatedDictionary();
  ASSERT_EQ(inner.size(), 1u);
  // The same text and key give the same scrambled text, which is why a scrambled key can still be
  // looked up and compared.
  EXPECT_EQ(inner.begin()->first, XOREncryptorDecryptor::StringEncryptDecrypt(u"forest"));
  EXPECT_EQ(inner.begin()->second, XOREncryptorDecryptor::IntEncryptDecrypt(2000));
  // The pairs are already scrambled and are taken as they are; scrambling them again would undo
  // it, and the lookup would miss.
  auto copy = velora::ObfuscatedStringIntDictionary::FromObfuscatedStringIntDictionary(inner);
  EXPECT_EQ(copy.Get(u"forest"), 2000);
}

} // namespace
