#pragma once
// The interface's sounds, by what happened.
#include <array>
#include <cstdint>
#include <string_view>

namespace velora {

enum class UISound : std::uint8_t {
  carSelectionSwitch = 0,
  carColorChange = 1,
  purchase = 2,
  failedPurchase = 3,
  stageStart = 4,
  sceneChange = 5,
  settingsChange = 6,
  newHighScore = 7,
  coinAdComplete = 8,
  gameOver = 9,
  pause = 10,
  resume = 11,
};

inline constexpr std::array<UISound, 12> kAllUISounds = {
    UISound::carSelectionSwitch, UISound::carColorChange, UISound::purchase,     UISound::failedPurchase,
    UISound::stageStart,         UISound::sceneChange,    UISound::settingsChange, UISound::newHighScore,
    UISound::coinAdComplete,     UISound::gameOver,       UISound::pause,        UISound::resume};

/// The value's name as the game spells it ("carSelectionSwitch").
std::string_view ToString(UISound sound);

} // namespace velora
