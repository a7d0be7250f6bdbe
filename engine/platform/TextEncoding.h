#pragma once
// UTF-8 <-> UTF-16 for texts that cross between the engine (UTF-8 strings) and
// stores that keep UTF-16 code units as they are.
#include <string>
#include <string_view>

namespace engine {

/// Each malformed sequence (bad lead or continuation byte, overlong form, encoded
/// surrogate, value above U+10FFFF) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

/// A lone surrogate (a half of a pair without its partner) becomes U+FFFD: UTF-8
/// cannot hold it. Keep such texts as UTF-16 when they must survive unchanged.
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace engine
