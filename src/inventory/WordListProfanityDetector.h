#pragma once
// A plain word-list matcher: a text is profane when it contains any listed word.
// Matching inside longer words is on purpose (names run words together); the
// user-name whitelist lets innocent names through.
#include "inventory/IProfanityDetector.h"

#include <string>
#include <vector>

namespace velora {

class WordListProfanityDetector : public IProfanityDetector {
public:
  /// Words in any case; empty ones are ignored.
  explicit WordListProfanityDetector(const std::vector<std::string>& words);
  bool ContainsProfanity(std::u16string_view lowercaseText) const override;

private:
  std::vector<std::u16string> _words;
};

} // namespace velora
