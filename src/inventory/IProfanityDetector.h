#pragma once
// Tells whether a text contains profanity.
#include <string_view>

namespace velora {

class IProfanityDetector {
public:
  virtual ~IProfanityDetector() = default;
  /// `lowercaseText` is already lower case.
  virtual bool ContainsProfanity(std::u16string_view lowercaseText) const = 0;
};

} // namespace velora
