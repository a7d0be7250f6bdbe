#pragma once
// One bonus as the HUD shows it.
#include <string>

namespace velora {

struct GameUIBonusData {
  GameUIBonusData() = default;
  GameUIBonusData(std::string name, int number, float fade, bool pop)
      : Name(std::move(name)), Number(number), Fade(fade), Pop(pop) {}

  std::string Name;
  int Number = 0;
  /// 1 fully visible, falling to 0.
  float Fade = 1.0f;
  /// Start a pop this frame.
  bool Pop = false;
};

} // namespace velora
