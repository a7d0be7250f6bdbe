#pragma once
// The system clipboard. In a window it is the desktop's (through SDL); without
// one the text is kept in memory, so a headless run and its tests see the same.
#include "engine/core/WorldModule.h"

#include <string>
#include <string_view>

namespace engine {

class Clipboard : public WorldModule {
public:
  /// UTF-8. True when the desktop's clipboard took it (false headless: memory only).
  bool setText(std::string_view utf8);
  /// What was put there last: the desktop's clipboard when there is one.
  std::string text() const;

private:
  std::string memory_;
};

} // namespace engine
