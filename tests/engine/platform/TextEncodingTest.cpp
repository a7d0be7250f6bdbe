// UTF-8 <-> UTF-16 conversion, malformed input included.
#include "engine/platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// One row serves both directions: the first test converts utf8 and expects utf16, the second does
// the reverse, so malformed input sits in the source column of its own table. The name labels a
// failed row.
struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

// Each malformed row yields a single U+FFFD however many bytes it spans: the four bytes F4 90 80
// 80 give one unit. A bad sequence must not swallow what follows, so E6 then z keeps the z.
TEST(TextEncoding, Utf8ToUtf16) {
  const std::vector<Utf8Case> cases = {
      {"empty", "", u""},
      {"ascii and nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"two and three bytes", "\xC3\xA9\xE6\xBC\xA2", u"\u00e9\u6f22"},
      {"four bytes", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"highest", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"stray continuation", "a\x80z", u"a\xFFFDz"},
      {"cut sequence", "a\xE6\xBC", u"a\xFFFD"},
      {"cut then ascii", "\xE6z", u"\xFFFDz"},
      {"overlong", "\xC0\xAF", u"\xFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD"},
      {"invalid lead", "\xFF", u"\xFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(TextEncoding, Utf16ToUtf8) {
  // Unpaired surrogates come out as EF BF BD, one for each, so the reversed pair gives six bytes.
  // Such rows lose information and could not be converted back.
  const std::vector<Utf8Case> cases = {
      {"empty", "", u""},
      {"mixed", "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80", u"a\u00e9\u6f22\xD83D\xDE00"},
      {"lone high", "a\xEF\xBF\xBDz", u"a\xD800z"},
      {"lone low", "\xEF\xBF\xBD", u"\xDC00"},
      {"high at the end", "a\xEF\xBF\xBD", u"a\xDBFF"},
      {"reversed pair", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDE00\xD83D"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.name;
}

TEST(TextEncoding, PrintableEscapesControlCharactersOnly) {
  // In the expected column a doubled backslash is one visible character. C2 9B is escaped byte by
  // byte, while C3 A9, which has the same lead-byte form, passes unchanged.
  const std::pair<std::string, std::string> rows[] = {
      {"forest", "forest"},
      {"\x1b[2Jgone\a", "\\x1b[2Jgone\\x07"},      // clear the screen, ring the bell
      {"a\nb\tc\rd", "a\\x0ab\\x09c\\x0dd"},        // no forged lines
      {std::string("nul\0in", 6), "nul\\x00in"},
      {"del\x7f", "del\\x7f"},
      {"csi\xc2\x9b", "csi\\xc2\\x9b"},            // a C1 control in UTF-8
      {"caf\xc3\xa9 \xe6\xbc\xa2", "caf\xc3\xa9 \xe6\xbc\xa2"}, // other characters stay
      {"back\\slash", "back\\slash"},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(printable(in), out) << out;
  // An overlong path is shortened but still reports its full length in bytes.
  const std::string shown = shownPath(std::string(5000, 'a'));
  EXPECT_LT(shown.size(), 200u);
  EXPECT_NE(shown.find("(5000 bytes)"), std::string::npos) << shown;
}

} // namespace
