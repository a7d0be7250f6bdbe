#include "content/scenes/ScreensDemoScene.h"

#include "content/LaunchOptions.h"
#include "content/scenes/StageScene.h"
#include "game/CarCollisionCheck.h"
#include "game/GameController.h"
#include "game/PauseController.h"
#include "game/ScoreController.h"
#include "services/AdManager.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace content {

using namespace engine;

namespace {

enum class Moment { none, gameOver, continueOffer, pause, advertisement };

/// Brings the stage to the moment the sample shows, a little after it starts.
struct ScreensDemoSettings {
  Moment moment = Moment::none;
  /// s of real time before it happens.
  float after = 1.8f;
};

class ScreensDemo : public WithSettings<Component, ScreensDemoSettings> {
public:
  void update() override {
    _t += time().unscaledDeltaTime();
    if (_done || _t < after) return;
    _done = true;
    World& w = world();
    switch (moment) {
      case Moment::gameOver:
      case Moment::continueOffer:
        if (auto* game = w.findObjectOfType<velora::GameController>())
          game->_timeInRun = moment == Moment::continueOffer ? 400.0f : 95.0f;
        if (auto* score = w.findObjectOfType<velora::ScoreController>()) score->score = velora::ObfuscatedFloat(1850.0f);
        if (auto* crash = w.findObjectOfType<velora::CarCollisionCheck>()) crash->GameOver();
        break;
      case Moment::pause:
        if (auto* pause = w.findObjectOfType<velora::PauseController>()) pause->Pause();
        break;
      case Moment::advertisement:
        if (auto* ads = velora::AdManager::Instance(w)) ads->ShowRewarded();
        break;
      case Moment::none: break;
    }
  }

private:
  float _t = 0.0f;
  bool _done = false;
};

void build(World& world, Moment moment, bool autopilot) {
  if (auto* launch = world.findModule<LaunchOptions>(); launch && autopilot && !launch->autopilot)
    launch->autopilot = AutopilotSkill::skilled();
  buildStageScene(world, "forest");
  auto& demo = world.createObject("ScreensDemo").addComponent<ScreensDemo>();
  demo.moment = moment;
}

} // namespace

void registerScreensDemoScenes(SceneRegistry& registry) {
  registry.add("screens-hud", [](World& w) { build(w, Moment::none, true); },
               "the forest stage with the autopilot drifting under the HUD");
  registry.add("screens-gameover", [](World& w) { build(w, Moment::gameOver, false); },
               "the forest stage's game-over screen after a short run");
  registry.add("screens-continue", [](World& w) { build(w, Moment::continueOffer, false); },
               "the forest stage's game-over screen with the offer to continue a long run");
  registry.add("screens-pause", [](World& w) { build(w, Moment::pause, false); }, "the forest stage, paused");
  registry.add("screens-ad", [](World& w) { build(w, Moment::advertisement, false); },
               "the forest stage under the desktop's advertisement card");
}

} // namespace content
