#pragma once
// UTF-8 <-> UTF-16 for texts that cross between the engine (UTF-8 strings) and
// stores that keep UTF-16 code units as they are, and texts from outside made
// safe to print.
#include <string>
#include <string_view>

namespace engine {

/// Each malformed sequence (bad lead or continuation byte, overlong form, encoded
/// surrogate, value above U+10FFFF) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

/// A lone surrogate (a half of a pair without its partner) becomes U+FFFD: UTF-8
/// cannot hold it. Keep such texts as UTF-16 when they must survive unchanged.
std::string utf16ToUtf8(std::u16string_view utf16);

/// The text with its control characters (C0, DEL and C1) written as \xNN, so that
/// echoing a name from the command line or a file cannot move the cursor, clear
/// the screen or ring the bell. Other characters, and backslashes, stay as they are.
std::string printable(std::string_view text);

/// A path for a message: printable, and when longer than `longest` bytes, its
/// start and end around "...", with its length.
std::string shownPath(std::string_view path, std::size_t longest = 160);

} // namespace engine
