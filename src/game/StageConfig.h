#pragma once
// One stage's record: names, picture, price, score and handling multipliers. All
// live in the resources folder "Stages"; content, never changed by the game.
#include "engine/render/Texture.h"

#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace velora {

class StageConfig {
public:
  static constexpr const char* kFolder = "Stages";

  /// The name on screen.
  std::string displayName;
  /// Equal, ignoring case, to the stage scene's name; the key of its high score and ownership.
  std::string apiName;
  /// The picture in the stage list.
  engine::TexturePtr image;
  /// Coins.
  int cost = 0;
  float scoreMultiplier = 1.0f;
  /// The stage list makes a button for it.
  bool autoCreateButton = true;
  float CarAccelerationMultiplier = 1.0f;
  float CarTopSpeedMultiplier = 1.0f;
  float CarFrictionMultiplier = 1.0f;
};

/// The first record of "Stages" whose apiName equals the scene name, ignoring
/// case (loaded through the ResourceManager system); null when none does.
const StageConfig* FindStageConfig(engine::World& world, std::string_view sceneName);

} // namespace velora
