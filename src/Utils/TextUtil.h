#pragma once
// Small text helpers for names kept as UTF-16 code units.
#include <string>
#include <string_view>

namespace velora {

/// A-Z to a-z; every other code unit is kept, so the text keeps its length.
std::u16string LowerAscii(std::u16string_view text);
std::string LowerAscii(std::string_view text);
std::u16string ToUtf16(std::string_view utf8);
/// Lone surrogates read as U+FFFD: for logs and display only.
std::string ToUtf8(std::u16string_view utf16);

} // namespace velora
