/*
 * Builds the tutorial scene from the stage's parts, made without the run controller, and a screen
 * wired to one TutorialController. The controller is created before the panels, because the panel
 * builders read its target score and store their slides and texts in its fields. When the
 * controller reports completion, the result panel slides in and its key focus is switched on. From
 * there the button and the back key both lead to the menu. A small component keeps the steering
 * hint's finger moving meanwhile.
 */
#include "content/scenes/TutorialScene.h"

#include "app/MySceneManager.h"
#include "car/TouchInput.h"
#include "content/scenes/StageScene.h"
#include "content/ui/GameSprites.h"
#include "content/ui/PauseOverlay.h"
#include "content/ui/Pin.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "game/CarCollisionCheck.h"
#include "game/PauseController.h"
#include "ui/TextNumberLerp.h"
#include "ui/TutorialController.h"
#include "ui/TutorialUI.h"
#include "ui/UISlide.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace content {

using namespace engine;
using engine::ui::Build;
using engine::ui::Button;
using engine::ui::ButtonRole;
using engine::ui::FocusScope;
using engine::ui::PanelRole;
using engine::ui::Piece;
using engine::ui::RectTransform;
using engine::ui::ScreenOptions;
using engine::ui::Text;
using engine::ui::TextAnchor;
using engine::ui::TextRole;
using engine::ui::Theme;

namespace {

/// Slides the hint's finger left and right, in real time, while the hint shows.
struct TutorialFingerAnimationSettings {
  // Assigned by buildHint straight after the component is added. Both uses check it, so the
  // animation does nothing when the hint is gone.
  Handle<velora::TutorialUI> ui;
  /// s for one sweep there and back.
  float period = 2.4f;
};

class TutorialFingerAnimation : public WithSettings<Component, TutorialFingerAnimationSettings> {
public:
  void start() override {
    if (velora::TutorialUI* u = ui.get()) u->ShowSteering();
  }
  void update() override {
    // Summing unscaled deltas keeps the finger moving when the game's time scale is zero. The
    // position handed on runs from -0.5 to 0.5: with a period of 2.4 it is 0.5 at 0.6 s, back to 0
    // at 1.2 s and -0.5 at 1.8 s. The period divides, so it must not be zero.
    _t += time().unscaledDeltaTime();
    if (velora::TutorialUI* u = ui.get()) u->SetFingerPosition(0.5f * std::sin(2.0f * math::kPi * _t / period));
  }

private:
  float _t = 0.0f;
};

// Adds a slide whose start is a direction with y up: (-1, 0) is off to the left, (0, -1) is below.
// Callers set how far with distanceMultiplier.
velora::UISlide& slide(GameObject& o, Vec2 start) {
  auto& s = o.addComponent<velora::UISlide>();
  s.startPosition = start;
  return s;
}


// Adds a caption and an amount on one row and returns the amount's text. That text has to stay a
// direct child of the row, because buildResult reaches the row through the text's parent to hide
// it.
Text& coinRow(Build& card, const char* name, const char* caption) {
  Build row = card.box(name).row(8.0f).height(40.0f);
  row.text(caption, TextRole::label, TextAnchor::middleLeft).grow()->setColor(row.theme().colors.inkMuted);
  Piece<Text> value = row.text("0", TextRole::heading, TextAnchor::middleRight).width(150.0f);
  value->setFontSize(26.0f);
  value->setColor(veloraInk().coin);
  return value.get();
}

/// The points counter with the target beside it, at the top.
void buildPoints(Build& screen, velora::TutorialController& controller) {
  const Theme& theme = screen.theme();
  Build points = pin(screen.box("PointsPanel"), Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -16.0f), Vec2(320.0f, 116.0f));
  controller.gameUI = slide(points.object(), Vec2(0.0f, 1.0f));
  // Sent down at the win: far enough to leave the screen at the bottom, passing under the result.
  controller.gameUI->distanceMultiplier = 10.0f;
  // The points panel is told to slide in at build time; the result panel gets the same call when
  // the tutorial is complete.
  controller.gameUI->SlideToCenter();
  // Right-aligned and ending 8 units left of the panel's middle, while the target starts at the
  // middle and is left-aligned. The score therefore grows to the left and the slash stays where it
  // is.
  Piece<Text> counter = pin(points.text("0", TextRole::hud, TextAnchor::middleRight), Vec2(0.5f), Vec2(1.0f, 0.5f),
                            Vec2(-8.0f, 14.0f), Vec2(170.0f, 76.0f));
  counter->setFontSize(64.0f);
  // The lerp sits on the text's own object, and the controller is given the lerp, not the text.
  controller.pointsCounter = counter.object().addComponent<velora::TextNumberLerp>();
  controller.pointsCounter->speed = 6.0f;
  // The target is read from the controller while building, here and in the tip. A later change of
  // pointsToWin would leave both labels showing the old number.
  Piece<Text> target = pin(points.text("/ " + std::to_string(controller.pointsToWin), TextRole::hud, TextAnchor::middleLeft),
                           Vec2(0.5f), Vec2(0.0f, 0.5f), Vec2(0.0f, 8.0f), Vec2(140.0f, 50.0f));
  target->setFontSize(34.0f);
  target->setColor(theme.colors.inkMuted);
  Piece<Text> caption = pin(points.text("DRIFT POINTS", TextRole::hud), Vec2(0.5f, 0.0f), Vec2(0.5f), Vec2(0.0f, 14.0f),
                            Vec2(280.0f, 24.0f));
  caption->setFontSize(17.0f);
  caption->setOutline(theme.overView.outline, 1.5f);
}

/// The instruction panel: in once the player has started steering, up and away at the win.
void buildTip(Build& screen, velora::TutorialController& controller) {
  const Theme& theme = screen.theme();
  Build tip = pin(screen.panel("TutorialPanel"), Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -150.0f),
                  Vec2(440.0f, 96.0f));
  tip.column(2.0f).pad(20.0f, 20.0f, 16.0f, 16.0f);
  // The tip waits off to the left; nothing here slides it in, as that depends on the player's
  // steering.
  controller.tutUI = slide(tip.object(), Vec2(-1.0f, 0.0f));
  controller.tutUI->distanceMultiplier = 3.0f; // out of sight to the left of a landscape screen too
  tip.text("Slide sideways to drift", TextRole::heading).height(32.0f);
  Piece<Text> goal = tip.text("Drift on new road to score " + std::to_string(controller.pointsToWin) + " points",
                              TextRole::label).height(28.0f);
  goal->setColor(theme.colors.inkMuted);
}

/// The steering hint: a finger sweeping over a track, low on the screen, its track
/// under the car even where a tall screen frames the car low.
void buildHint(Build& screen, velora::TutorialController& controller) {
  const Theme& theme = screen.theme();
  Build hint = pin(screen.box("SteeringHint"), Vec2(0.5f, 0.0f), Vec2(0.5f), Vec2(0.0f, 125.0f), Vec2(440.0f, 260.0f));
  // A zero start: unlike the tip and the result, the hint is given no direction to come from.
  controller.steeringUI = slide(hint.object(), Vec2(0.0f, 0.0f));
  auto& tutorialUi = hint.object().addComponent<velora::TutorialUI>();
  // The visible pieces all go under Content, while the slide, TutorialUI and the finger animation
  // sit on the hint itself. Switching Content off therefore hides the picture without stopping
  // those components.
  Build content = hint.box("Content").fill();
  tutorialUi.steeringContainer = content.object();
  Build track = pin(content.panel("Track", PanelRole::field), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 40.0f), Vec2(360.0f, 12.0f));
  track.object().getComponent<engine::ui::Image>()->setColor(Color(1.0f, 1.0f, 1.0f, 0.45f));
  // The track is 360 wide and ends at 180 on either side. Arrows 40 wide centred at 205 begin at
  // 185, which leaves a gap of 5.
  pin(content.image(kArrowLeftIcon, theme.colors.ink), Vec2(0.5f), Vec2(0.5f), Vec2(-205.0f, 40.0f), Vec2(40.0f));
  pin(content.image(kArrowRightIcon, theme.colors.ink), Vec2(0.5f), Vec2(0.5f), Vec2(205.0f, 40.0f), Vec2(40.0f));
  Piece<engine::ui::Image> finger =
      pin(content.image(kFingerIcon), Vec2(0.5f), Vec2(0.45f, 0.85f), Vec2(0.0f, -10.0f), Vec2(80.0f, 100.0f));
  tutorialUi.finger = finger.rect();
  Build back = pin(content.panel("HintBack", PanelRole::raised), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, -80.0f),
                   Vec2(380.0f, 48.0f));
  back.object().getComponent<engine::ui::Image>()->setColor(Color(0.0f, 0.0f, 0.0f, 0.45f));
  back.text("Hold and slide to steer", TextRole::heading)->setFontSize(23.0f);
  auto& animation = hint.object().addComponent<TutorialFingerAnimation>();
  animation.ui = tutorialUi;
}

/// The result: the coins, and on to the menu. Keys walk it once it is up.
void buildResult(Build& screen, velora::TutorialController& controller) {
  const Theme& theme = screen.theme();
  World& world = screen.world();
  Build result = screen.panel("ResultPanel");
  result.rect().setAnchors(Vec2(0.5f), Vec2(0.5f));
  result.rect().setSizeDelta(Vec2(440.0f, 420.0f));
  result.column(8.0f).pad(28.0f, 28.0f, 26.0f, 28.0f).fitHeight();
  auto& resultSlide = slide(result.object(), Vec2(0.0f, -1.0f));
  resultSlide.distanceMultiplier = 2.5f; // out of sight below, whatever the screen
  result.text("WELL DRIFTED!", TextRole::title).height(48.0f)->setFontSize(38.0f);
  result.text("The tutorial is complete", TextRole::label).height(28.0f)->setColor(theme.colors.inkMuted);
  result.space(6.0f);
  controller.fromScoreCoinsText = coinRow(result, "FromScore", "Coins from points");
  controller.bonusCoinsText = coinRow(result, "Bonus", "First drift bonus");
  // The text's parent is the whole row from coinRow, so caption and amount vanish together. The
  // row starts hidden because the bonus belongs to a first completion.
  controller.bonusCoinsText->transform().parent()->gameObject().setActive(false);
  controller.totalCoinsText = coinRow(result, "Total", "Your coins");
  result.space(10.0f);
  Piece<Button> next = result.button("CONTINUE", kPlayIcon, ButtonRole::primary).height(72.0f);
  next.object().setName("ContinueButton");
  auto& scope = result.object().addComponent<FocusScope>();
  scope.ring = theme.focus;
  scope.firstSelected = next.get();
  // Off until the win: the keys steer the car during the run and must not walk to a button that is
  // still off the screen.
  scope.setEnabled(false);
  // The callback holds handles instead of references, so a slide or scope destroyed before the win
  // is skipped.
  Handle<velora::UISlide> resultHandle(resultSlide);
  Handle<FocusScope> walked(scope);
  controller.onTutorialComplete.subscribe(controller, [resultHandle, walked] {
    if (velora::UISlide* s = resultHandle.get()) s->SlideToCenter();
    if (FocusScope* f = walked.get()) f->setEnabled(true);
  });
  // Shared by the button and the back key. The scene manager is looked up at the moment of the
  // press, and in a world without one nothing happens.
  auto toMenu = [&world] {
    if (velora::MySceneManager* scenes = velora::MySceneManager::Instance(world)) scenes->ChangeScene("menu", true);
  };
  next->onClick.subscribe(controller, toMenu);
  scope.onBack.subscribe(controller, toMenu);
}

// The stage parts come first, since the controller takes the crash check and touch input from them
// and the pause button its controller. Passing false leaves out the run controller: the
// TutorialController decides here when the run is won.
void buildTutorialParts(World& world) {
  StageParts parts = buildStageParts(world, kTutorialStage, false);
  addGameScreenSprites(world.module<engine::ui::Interface>());
  const Theme& theme = veloraTheme();
  ScreenOptions options;
  options.sortingOrder = 10;
  options.navigable = false; // during the run the keys steer; the result walks its own
  Build screen = Build::screen(world, theme, "TutorialCanvas", options);
  // The controller lives on the screen's own object and not on a panel, so it does not depend on a
  // panel that slides away.
  auto& controller = screen.wholeScreen().object().addComponent<velora::TutorialController>();
  controller.carCollisionCheck = *parts.crash;
  controller.ti = *parts.touch;
  buildPoints(screen, controller);
  buildTip(screen, controller);
  buildHint(screen, controller);
  buildResult(screen, controller);

  // Pinned to the top right corner of the screen, outside the sliding panels, so it stays put when
  // they move.
  Piece<Button> pauseButton = pin(screen.iconButton(kPauseIcon, ButtonRole::quiet), Vec2(1.0f), Vec2(1.0f),
                                  Vec2(-16.0f, -16.0f), Vec2(64.0f));
  pauseButton.object().setName("PauseButton");
  if (auto* face = pauseButton.object().getComponent<engine::ui::Image>())
    face->setColor(withAlpha(theme.buttons.quiet.fill, 0.78f));
  pauseButton->onClick.subscribe(*parts.pause, [p = Handle<velora::PauseController>(*parts.pause)] {
    if (velora::PauseController* c2 = p.get()) c2->Toggle();
  });
  buildPauseOverlay(world, *parts.pause);
}

} // namespace

// Gives the builder above, which is local to this file, a name that other code can call.
void buildTutorialScene(World& world) { buildTutorialParts(world); }

void registerTutorialScene(SceneRegistry& registry) {
  // The scene's name is "Tutorial" with a capital, while the stage record it is built from is
  // kTutorialStage, "tutorial". The two strings are not interchangeable.
  registry.add("Tutorial", buildTutorialScene, "the tutorial: a short run that teaches steering, with its coins at the end");
}

} // namespace content
