/*
 * Registers scenes that build a playable stage and then bring it to one chosen screen without a
 * player. Each scene adds a ScreensDemo component, which waits a short real time and then calls
 * the same game objects and services that the running game uses, so the screens appear through
 * their own code. Most scenes go through build on the forest stage; the tutorial's sample builds
 * its own scene and adds the component itself.
 */
#include "content/scenes/ScreensDemoScene.h"

#include "content/common/LaunchOptions.h"
#include "content/scenes/StageScene.h"
#include "content/scenes/TutorialScene.h"
#include "game/CarCollisionCheck.h"
#include "game/GameController.h"
#include "game/PauseController.h"
#include "game/ScoreController.h"
#include "services/AdManager.h"
#include "services/MyReviewManager.h"
#include "services/ShareManager.h"
#include "ui/TutorialController.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Selectable.h"

namespace content {

using namespace engine;

namespace {

// Which screen to bring up. With none the component does nothing, and the stage simply runs on.
enum class Moment { none, gameOver, continueOffer, pause, advertisement, keys, review, share, tutorialWon };

/// Brings the stage to the moment the sample shows, a little after it starts.
struct ScreensDemoSettings {
  Moment moment = Moment::none;
  /// s of real time before it happens.
  float after = 1.8f;
};

class ScreensDemo : public WithSettings<Component, ScreensDemoSettings> {
public:
  // Works in two steps: the moment itself at `after` seconds, and for keys the focus more than a
  // second later, so at 1.8 s and past 2.8 s. The focus step stands before the return on _done,
  // because it is only due once _done is set.
  void update() override {
    // Real time, which runs on even where a moment stops or slows the game's clock.
    _t += time().unscaledDeltaTime();
    // As a player who reached for the keys sees the card: the focus on its main action.
    if (_done && moment == Moment::keys && !_focused && _t > after + 1.0f) {
      // Set before the button is looked up, so there is one try only, found or not.
      _focused = true;
      if (auto* retry = world().find("RetryButton"))
        world().module<ui::Interface>().focus(retry->getComponent<ui::Selectable>(), true);
    }
    if (_done || _t < after) return;
    // Also set when the object a moment needs is missing: the moment is then skipped, not tried
    // again each frame.
    _done = true;
    World& w = world();
    switch (moment) {
      case Moment::gameOver:
      case Moment::continueOffer:
      case Moment::keys:
        // The run's time and score are put in place before GameOver, so that the run ends with
        // them: 400 s stands for a long run that earns the continue offer, 95 s for a short one.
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
      case Moment::review:
        if (auto* review = velora::MyReviewManager::Instance(w)) review->AttemptReview();
        break;
      case Moment::share:
        if (auto* share = velora::ShareManager::Instance(w)) share->Share();
        if (auto* ads = velora::AdManager::Instance(w)) ads->ShowBanner();
        break;
      case Moment::tutorialWon:
        // As after a player's steering: the hint has gone.
        if (auto* tutorial = w.findObjectOfType<velora::TutorialController>()) tutorial->HideSteering();
        // Only the score is raised here; no end is called, so the tutorial itself has to notice
        // that its target is reached.
        if (auto* score = w.findObjectOfType<velora::ScoreController>()) score->score = velora::ObfuscatedFloat(64.0f);
        break;
      case Moment::none: break;
    }
  }

private:
  float _t = 0.0f;
  bool _done = false;
  bool _focused = false;
};

// Switches the autopilot on in the launch options before the stage is built, since the stage reads
// them while it is being built. A skill chosen at launch is kept, and without a LaunchOptions
// module the car has no autopilot.
void build(World& world, Moment moment, bool autopilot) {
  if (auto* launch = world.findModule<LaunchOptions>(); launch && autopilot && !launch->autopilot)
    launch->autopilot = AutopilotSkill::skilled();
  buildStageScene(world, "forest");
  auto& demo = world.createObject("ScreensDemo").addComponent<ScreensDemo>();
  // Set after the component is added; until then its moment is none.
  demo.moment = moment;
}

} // namespace

// Only the HUD sample asks for the autopilot. The others leave the launch options alone, so one
// requested at launch still drives there.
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
  registry.add("screens-keys", [](World& w) { build(w, Moment::keys, false); },
               "the forest stage's game-over screen as the keys walk it, the focus on retry");
  registry.add("screens-review", [](World& w) { build(w, Moment::review, false); },
               "the forest stage under the desktop's rating prompt");
  registry.add("screens-tutorial-won",
               [](World& w) {
                 // Not through build, which would make the forest stage; the component is added
                 // last here too, once the scene it acts on stands.
                 buildTutorialScene(w);
                 w.createObject("ScreensDemo").addComponent<ScreensDemo>().moment = Moment::tutorialWon;
               },
               "the tutorial's result with its coins, as its target is reached");
  registry.add("screens-share", [](World& w) { build(w, Moment::share, false); },
               "the forest stage with the share notice and the advertisement banner");
}

} // namespace content
