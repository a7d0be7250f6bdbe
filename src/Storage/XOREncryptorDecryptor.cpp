/*
 * Flips the same key bits in each code unit: key 0x5A3C02B7 turns 'A' (0x0041) into 0x02F6.
 */
#include "Storage/XOREncryptorDecryptor.h"

namespace velora {

std::u16string XOREncryptorDecryptor::StringEncryptDecrypt(std::u16string_view text, std::int32_t key) {
  const auto low = static_cast<char16_t>(static_cast<std::uint32_t>(key) & 0xFFFFu);
  std::u16string out(text);
  for (char16_t& c : out) c = static_cast<char16_t>(c ^ low);
  return out;
}

} // namespace velora
