#pragma once
// Shows the player's stored high score of a stage when it is made.
#include "engine/core/Component.h"

#include <string>

namespace velora {

class TextSetHighScore : public engine::Component {
public:
  std::string stageName;
  void awake() override;
};

} // namespace velora
