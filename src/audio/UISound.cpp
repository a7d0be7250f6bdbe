/*
 * Gives each interface sound a fixed name, which UISounds puts in its log lines; the literals stay
 * valid for the whole run.
 */
#include "audio/UISound.h"

namespace velora {

std::string_view ToString(UISound sound) {
  switch (sound) {
    case UISound::carSelectionSwitch: return "carSelectionSwitch";
    case UISound::carColorChange: return "carColorChange";
    case UISound::purchase: return "purchase";
    case UISound::failedPurchase: return "failedPurchase";
    case UISound::stageStart: return "stageStart";
    case UISound::sceneChange: return "sceneChange";
    case UISound::settingsChange: return "settingsChange";
    case UISound::newHighScore: return "newHighScore";
    case UISound::coinAdComplete: return "coinAdComplete";
    case UISound::gameOver: return "gameOver";
    case UISound::pause: return "pause";
    case UISound::resume: return "resume";
  }
  // Every listed sound returns above, so only a value outside the enum gets here.
  return "unknown";
}

} // namespace velora
