/*
 * Keeps a lowercased UTF-16 copy of a word list and reports whether a text holds one of the words
 * as a substring; only the list is lowercased here, so the text must arrive in lower case.
 */
#include "inventory/WordListProfanityDetector.h"

#include "Utils/TextUtil.h"

namespace velora {

WordListProfanityDetector::WordListProfanityDetector(const std::vector<std::string>& words) {
  // An empty word would be found in every text, so it must not enter the list.
  for (const std::string& w : words)
    if (!w.empty()) _words.push_back(LowerAscii(ToUtf16(w)));
}

bool WordListProfanityDetector::ContainsProfanity(std::u16string_view text) const {
  for (const std::u16string& w : _words)
    if (text.find(w) != std::u16string_view::npos) return true;
  return false;
}

} // namespace velora
