#pragma once
// A stage scene as the program plays it headless: the game's systems, the stage's
// record and road, and (when given a skill) the autopilot.
#include "BenchWorld.h"

#include "app/GameSystems.h"
#include "content/Content.h"
#include "content/cars/families/CarFamilies.h"
#include "content/common/LaunchOptions.h"
#include "content/systems/SystemsTemplate.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "inventory/CarFamily.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace bench_support {

inline constexpr float kStageFrame = 1.0f / 60.0f;

struct StageRunWorld {
  ServicedWorld world;
  velora::GameController* game = nullptr;
  /// Continue two seconds after every crash, for as long as the run is driven.
  bool continues = true;
  int afterCrash = 0;

  /// family: the apiName of the car family to drive, the player's selected one when empty.
  StageRunWorld(const std::string& scene, std::optional<content::AutopilotSkill> skill, std::uint64_t seed = 7,
                const std::string& family = {}) {
    engine::log::setEcho(false);
    content::registerScenes(world.sceneRegistry());
    auto& launch = world.addModule(std::make_unique<content::LaunchOptions>());
    launch.seed = seed;
    launch.autopilot = skill;
    static std::ostream nowhere(nullptr); // the scenes' own reports are not the figures here
    launch.output = &nowhere;
    content::SystemsConfig config;
    config.developmentCoins = false;
    content::installGameSystems(world, config).CreateSystems();
    if (!family.empty())
      if (velora::PlayerInventory* inventory = velora::PlayerInventory::Instance(world))
        for (velora::CarFamily* f : content::carFamilies(world))
          if (f->ApiName == family) inventory->SetSelectedCarGroup(*f);
    world.loadScene(scene);
    world.frame(kStageFrame);
    game = world.findObjectOfType<velora::GameController>();
    if (game) game->maxRunRetries = INT_MAX;
    engine::log::setEcho(true);
  }
  bool InGame() const { return !game || game->StateController()->State() == velora::GameState::inGame; }
  void Frame() {
    world.frame(kStageFrame);
    if (InGame()) {
      afterCrash = 0;
    } else if (++afterCrash == 120 && continues) {
      game->RestartCurrentRun();
    }
  }
};

} // namespace bench_support
