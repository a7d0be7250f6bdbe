#pragma once
// The "Systems" template: one inactive object tree with one child per game system,
// in start-up order, registered in the root resources folder. Also installs every
// record the systems serve (stages, car families) and the world module that makes
// the Systems object from the template on first use.
#include "Storage/ScrambleKeys.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
class World;
} // namespace engine
namespace velora {
class GameSystems;
}

namespace content {

/// The values set on the template's systems.
struct SystemsConfig {
  /// The scrambling keys of the stored record; stored data reads only under the keys it was written with.
  velora::ScrambleKeys scrambleKeys;
  /// Development builds start with plenty of coins (off in tests).
  bool developmentCoins = true;
  /// The speed-line effect at every start.
  bool speedLines = true;
  /// Log every resource load.
  bool verboseResources = false;
  std::string defaultScene = "menu";
  /// The shared random source's seed (camera shake, decorations, music); unset: random.
  std::optional<int> randomSeed;
  /// s until the desktop's advertisement is ready, after start-up and after each showing.
  float adLoadSeconds = 1.5f;
  /// s the desktop's advertisement card counts down.
  float adCountdownSeconds = 5.0f;
};

/// Registers the stages, the car families and the template, and adds (and binds)
/// the world's GameSystems module. Call once per world, before the first scene.
velora::GameSystems& installGameSystems(engine::World& world, const SystemsConfig& config = {});

/// The template alone; its root is named "Systems".
engine::GameObject& registerSystemsTemplate(engine::World& world, const SystemsConfig& config);

} // namespace content
