#include "content/systems/NameFilterWords.h"

namespace content {

const std::vector<std::string>& nameFilterWords() {
  // Words, not fragments: the filter matches inside names, so short fragments
  // would refuse innocent names.
  static const std::vector<std::string> words = {
      "fuck", "shit", "bitch", "cunt", "asshole", "bastard", "bollock", "wank", "twat",
      "slut", "whore", "dickhead", "motherf", "penis", "vagina", "porn", "nazi", "hitler",
  };
  return words;
}

const std::vector<std::u16string>& whiteListedNames() {
  static const std::vector<std::u16string> names = {
      u"kai", u"leo", u"max", u"zoe", u"ava", u"eli", u"mia", u"sam", u"ray", u"jay", u"ben", u"tom", u"ace", u"taku",
  };
  return names;
}

} // namespace content
