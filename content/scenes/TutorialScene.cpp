#include "content/scenes/TutorialScene.h"

#include "content/scenes/StageScene.h"
#include "content/ui/GameSprites.h"
#include "car/TouchInput.h"
#include "content/ui/PauseOverlay.h"
#include "game/CarCollisionCheck.h"
#include "content/ui/ScreenLook.h"
#include "content/ui/Sprites.h"
#include "game/PauseController.h"
#include "ui/TextNumberLerp.h"
#include "ui/TutorialController.h"
#include "ui/TutorialUI.h"
#include "ui/UISlide.h"
#include "app/MySceneManager.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/OrientationScaler.h"

#include <cmath>

namespace content {

using namespace engine;
using namespace engine::ui::build;
using engine::ui::TextAnchor;

namespace {

/// Slides the hint's finger left and right, in real time, while the hint shows.
struct TutorialFingerAnimationSettings {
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
    _t += time().unscaledDeltaTime();
    if (velora::TutorialUI* u = ui.get()) u->SetFingerPosition(0.5f * std::sin(2.0f * math::kPi * _t / period));
  }

private:
  float _t = 0.0f;
};

velora::UISlide& slide(GameObject& o, Vec2 start) {
  auto& s = o.addComponent<velora::UISlide>();
  s.startPosition = start;
  return s;
}

engine::ui::Text& coinRow(Transform& parent, const char* name, float y, const char* caption) {
  GameObject& row = element(parent, name, {Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, y),
                                           Vec2(-64.0f, 40.0f)});
  label(row.transform(), "Caption", Place::fill(), caption, 22.0f, look::kMuted, TextAnchor::middleLeft);
  return label(row.transform(), "Value", Place::fill(), "0", 28.0f, look::kGold, TextAnchor::middleRight, true);
}

void buildTutorial(World& world) {
  StageParts parts = buildStageParts(world, kTutorialStage, false);
  addGameScreenSprites(world.module<engine::ui::Interface>());
  GameObject& canvas = engine::ui::createCanvas(world, "TutorialCanvas", 10, Vec2(540.0f, 960.0f), 0.0f);
  canvas.addComponent<engine::ui::OrientationScaler>();
  Transform& c = canvas.transform();
  auto& controller = canvas.addComponent<velora::TutorialController>();
  controller.carCollisionCheck = *parts.crash;
  controller.ti = *parts.touch;

  // The points counter, with the target beside it.
  GameObject& points = panel(c, "PointsPanel", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -20.0f), Vec2(300.0f, 110.0f),
                                                         Vec2(0.5f, 1.0f)),
                             Color(0.0f, 0.0f, 0.0f, 0.28f), kPanelSprite);
  controller.gameUI = slide(points, Vec2(0.0f, 1.0f));
  controller.gameUI->SlideToCenter();
  engine::ui::Text& counter = label(points.transform(), "Points", Place::at(Vec2(0.5f), Vec2(-20.0f, 10.0f),
                                                                            Vec2(170.0f, 70.0f), Vec2(1.0f, 0.5f)),
                                    "0", 58.0f, look::kInk, TextAnchor::middleRight, true);
  controller.pointsCounter = counter.gameObject().addComponent<velora::TextNumberLerp>();
  controller.pointsCounter->speed = 6.0f;
  label(points.transform(), "Target", Place::at(Vec2(0.5f), Vec2(-8.0f, 6.0f), Vec2(140.0f, 50.0f), Vec2(0.0f, 0.5f)),
        "/ " + std::to_string(controller.pointsToWin), 32.0f, look::kMuted, TextAnchor::middleLeft, true);
  label(points.transform(), "Caption", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 18.0f), Vec2(280.0f, 24.0f)), "DRIFT POINTS",
        16.0f, look::kMuted, TextAnchor::middleCenter, true);

  // The instruction panel: in once the player has started steering, up and away at the win.
  GameObject& tip = panel(c, "TutorialPanel", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -150.0f), Vec2(440.0f, 90.0f),
                                                        Vec2(0.5f, 1.0f)),
                          look::kCard, kPanelSprite);
  tip.getComponent<engine::ui::Image>()->raycastTarget = false;
  controller.tutUI = slide(tip, Vec2(-1.0f, 0.0f));
  label(tip.transform(), "Line1", Place::at(Vec2(0.5f), Vec2(0.0f, 16.0f), Vec2(420.0f, 30.0f)), "Slide sideways to drift",
        24.0f, look::kInk, TextAnchor::middleCenter, true);
  label(tip.transform(), "Line2", Place::at(Vec2(0.5f), Vec2(0.0f, -18.0f), Vec2(420.0f, 28.0f)),
        "Drift on new road to score " + std::to_string(controller.pointsToWin) + " points", 20.0f, look::kMuted);

  // The steering hint: a finger sweeping over a track, low on the screen.
  GameObject& hint = element(c, "SteeringHint", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 220.0f), Vec2(440.0f, 260.0f)));
  controller.steeringUI = slide(hint, Vec2(0.0f, 0.0f));
  auto& tutorialUi = hint.addComponent<velora::TutorialUI>();
  GameObject& hintContent = element(hint.transform(), "Content", Place::fill());
  tutorialUi.steeringContainer = hintContent;
  Transform& h = hintContent.transform();
  panel(h, "Track", Place::at(Vec2(0.5f), Vec2(0.0f, 40.0f), Vec2(360.0f, 12.0f)), Color(1.0f, 1.0f, 1.0f, 0.45f),
        kPanelSmallSprite);
  for (int side = 0; side < 2; ++side)
    panel(h, side ? "ArrowRight" : "ArrowLeft", Place::at(Vec2(0.5f), Vec2(side ? 205.0f : -205.0f, 40.0f), Vec2(40.0f)),
          look::kInk, side ? kArrowRightIcon : kArrowLeftIcon);
  GameObject& finger = element(h, "Finger", Place::at(Vec2(0.5f), Vec2(0.0f, -10.0f), Vec2(80.0f, 100.0f), Vec2(0.45f, 0.85f)));
  image(finger, look::kInk, kFingerIcon).raycastTarget = false;
  tutorialUi.finger = engine::ui::rectOf(finger);
  panel(h, "HintBack", Place::at(Vec2(0.5f), Vec2(0.0f, -92.0f), Vec2(360.0f, 44.0f)), Color(0.0f, 0.0f, 0.0f, 0.35f),
        kPanelSmallSprite);
  label(h, "HintText", Place::at(Vec2(0.5f), Vec2(0.0f, -92.0f), Vec2(360.0f, 40.0f)), "Hold and slide to steer", 24.0f,
        look::kInk, TextAnchor::middleCenter, true);
  auto& animation = hint.addComponent<TutorialFingerAnimation>();
  animation.ui = tutorialUi;

  // The result: the coins, and on to the menu.
  GameObject& result = panel(c, "ResultPanel", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(440.0f, 440.0f)), look::kCard,
                             kPanelSprite);
  auto& resultSlide = slide(result, Vec2(0.0f, -1.0f));
  resultSlide.distanceMultiplier = 2.5f; // out of sight below, whatever the screen
  Transform& r = result.transform();
  label(r, "Title", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -56.0f), Vec2(400.0f, 50.0f)), "WELL DRIFTED!", 38.0f, look::kInk,
        TextAnchor::middleCenter, true);
  label(r, "Subtitle", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -96.0f), Vec2(400.0f, 30.0f)), "The tutorial is complete",
        21.0f, look::kMuted);
  controller.fromScoreCoinsText = coinRow(r, "FromScore", -140.0f, "Coins from points");
  controller.bonusCoinsText = coinRow(r, "Bonus", -184.0f, "First drift bonus");
  controller.bonusCoinsText->transform().parent()->gameObject().setActive(false);
  controller.totalCoinsText = coinRow(r, "Total", -236.0f, "Your coins");
  engine::ui::Button& next = look::pillButton(r, "ContinueButton", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 70.0f),
                                                                            Vec2(280.0f, 80.0f)),
                                              "CONTINUE", 30.0f, look::kGo, look::kInk, kPlayIcon);
  Handle<velora::UISlide> resultHandle(resultSlide);
  controller.onTutorialComplete.subscribe(controller, [resultHandle] {
    if (velora::UISlide* s = resultHandle.get()) s->SlideToCenter();
  });
  next.onClick.subscribe(controller, [&world] {
    if (velora::MySceneManager* scenes = velora::MySceneManager::Instance(world)) scenes->ChangeScene("menu", true);
  });

  look::iconButton(c, "PauseButton", Place::at(Vec2(1.0f), Vec2(-20.0f, -20.0f), Vec2(72.0f), Vec2(1.0f)), kPauseIcon,
                   Color(0.0f, 0.0f, 0.0f, 0.35f), look::kInk)
      .onClick.subscribe(*parts.pause, [p = Handle<velora::PauseController>(*parts.pause)] {
        if (velora::PauseController* c2 = p.get()) c2->Toggle();
      });
  buildPauseOverlay(world, *parts.pause);
}

} // namespace

void registerTutorialScene(SceneRegistry& registry) {
  registry.add("Tutorial", buildTutorial, "the tutorial: a short run that teaches steering, with its coins at the end");
}

} // namespace content
