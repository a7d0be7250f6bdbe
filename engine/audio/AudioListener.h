#pragma once
// Where the player's ears are (usually on the camera): spatial sources are heard
// from its position, its right side to the right.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
  void onEnable() override;
  void onDisable() override;
};

} // namespace engine
