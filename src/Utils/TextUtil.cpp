/*
 * Folds ASCII case on a copy of the text and leaves UTF-8/UTF-16 conversion to the engine.
 */
#include "Utils/TextUtil.h"

#include "engine/platform/TextEncoding.h"

namespace velora {

std::u16string LowerAscii(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

// Bytes of a multi-byte UTF-8 sequence are never in A-Z, so non-ASCII letters pass through intact.
std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::u16string ToUtf16(std::string_view utf8) { return engine::utf8ToUtf16(utf8); }
std::string ToUtf8(std::u16string_view utf16) { return engine::utf16ToUtf8(utf16); }

} // namespace velora
