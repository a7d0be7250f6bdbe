#pragma once
// The pause overlay's contents: the run's score, the stage's high score and the
// player's coins, read once when the overlay first shows; its buttons open the
// settings over the paused stage or go back to the menu.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

namespace velora {

struct PauseUISettings {
  engine::Handle<engine::ui::Text> scoreText, highScoreText, coinsText;
  std::string settingsSceneName = "settings";
  std::string menuSceneName = "menu";
};

class PauseUI : public engine::WithSettings<engine::Component, PauseUISettings> {
public:

  void OnSettingsButtonPress();
  void LoadGame();

  void start() override;
};

} // namespace velora
