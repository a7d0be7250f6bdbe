#pragma once
// Shows the player's stored high score of a stage when it is made.
#include "engine/core/Component.h"

#include <string>

namespace velora {

struct TextSetHighScoreSettings {
  std::string stageName;
};

class TextSetHighScore : public engine::WithSettings<engine::Component, TextSetHighScoreSettings> {
public:
  void awake() override;
};

} // namespace velora
