#include "content/ui/StageHud.h"

#include "content/ui/GameSprites.h"
#include "content/ui/ScreenLook.h"
#include "content/ui/Sprites.h"
#include "game/PauseController.h"
#include "ui/GameUIBonusView.h"
#include "ui/GameUIPresenter.h"
#include "ui/GameUIView.h"
#include "ui/SteeringSlider.h"
#include "ui/TextPop.h"
#include "ui/TextSetHighScore.h"
#include "ui/UISlide.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OrientationScaler.h"

namespace content {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::build;

namespace {

/// The score strip along the top, sliding up out of view at the game over.
void buildTopPanel(World& world, Transform& canvas, velora::GameUIView& view, const char* stageName,
                   velora::PauseController* pause) {
  GameObject& top = element(canvas, "HudPanel", {Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f),
                                                 Vec2(0.0f, 230.0f)});
  auto& slide = top.addComponent<velora::UISlide>();
  slide.startPosition = {0.0f, 1.0f};
  view._container = slide;
  Transform& t = top.transform();
  // A soft shade behind the numbers, so they read over sky and snow alike.
  panel(t, "Shade", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -16.0f), Vec2(300.0f, 130.0f), Vec2(0.5f, 1.0f)),
        Color(0.0f, 0.0f, 0.0f, 0.26f), kPanelSprite)
      .getComponent<engine::ui::Image>()
      ->raycastTarget = false;

  Text& score = label(t, "Score", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -62.0f), Vec2(360.0f, 84.0f)), "0", 70.0f,
                      look::kInk, TextAnchor::middleCenter, true);
  view._scoreText = score;
  auto& pop = score.gameObject().addComponent<velora::TextPop>();
  pop.sizeMultipler = 0.25f;
  pop.speedMultiplier = 2.5f;
  view._scoreTextPopper = pop;

  GameObject& best = element(t, "Best", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -122.0f), Vec2(300.0f, 30.0f)));
  view._nonMinimalisticItems.emplace_back(best);
  label(best.transform(), "Label", Place::at(Vec2(0.5f), Vec2(-52.0f, 0.0f), Vec2(90.0f, 30.0f), Vec2(1.0f, 0.5f)), "BEST",
        18.0f, look::kMuted, TextAnchor::middleRight, true);
  Text& bestValue = label(best.transform(), "Value",
                          Place::at(Vec2(0.5f), Vec2(-40.0f, 0.0f), Vec2(200.0f, 30.0f), Vec2(0.0f, 0.5f)), "0", 22.0f,
                          look::kInk, TextAnchor::middleLeft, true);
  bestValue.gameObject().addComponent<velora::TextSetHighScore>().stageName = stageName;

  GameObject& badge = panel(t, "NewHighScore", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -164.0f), Vec2(176.0f, 38.0f)),
                            look::kAccent, kPanelSmallSprite);
  badge.getComponent<engine::ui::Image>()->raycastTarget = false;
  label(badge.transform(), "Label", Place::fill(4.0f), "NEW BEST!", 20.0f, look::kInk, TextAnchor::middleCenter, true);
  view._highScoreImage = badge;

  Button& pauseButton = look::iconButton(t, "PauseButton",
                                         Place::at(Vec2(1.0f, 1.0f), Vec2(-20.0f, -20.0f), Vec2(72.0f), Vec2(1.0f, 1.0f)),
                                         kPauseIcon, Color(0.0f, 0.0f, 0.0f, 0.35f), look::kInk);
  if (pause) {
    Handle<velora::PauseController> p(pause);
    pauseButton.onClick.subscribe(*pause, [p] {
      if (velora::PauseController* c = p.get()) c->Toggle();
    });
  }
  (void)world;
}

/// Bonus rows under the score, newest last; the prototype row is copied as needed.
void buildBonusRows(Transform& canvas, velora::GameUIView& view) {
  GameObject& list = element(canvas, "Bonuses", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -250.0f), Vec2(360.0f, 200.0f),
                                                          Vec2(0.5f, 1.0f)));
  auto& column = list.addComponent<VerticalLayoutGroup>();
  column.spacing = 4.0f;
  column.childAlignment = TextAnchor::upperCenter;
  column.childForceExpandHeight = false;
  column.childControlHeight = false;
  GameObject& row = element(list.transform(), "BonusRow", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(360.0f, 40.0f)));
  auto& rowGroup = row.addComponent<CanvasGroup>();
  Text& count = label(row.transform(), "Count", Place::at(Vec2(0.5f), Vec2(-8.0f, 0.0f), Vec2(170.0f, 40.0f), Vec2(1.0f, 0.5f)),
                      "+0", 30.0f, look::kGold, TextAnchor::middleRight, true);
  auto& pop = count.gameObject().addComponent<velora::TextPop>();
  pop.sizeMultipler = 0.4f;
  pop.speedMultiplier = 3.0f;
  Text& name = label(row.transform(), "Name", Place::at(Vec2(0.5f), Vec2(8.0f, 0.0f), Vec2(180.0f, 40.0f), Vec2(0.0f, 0.5f)),
                     "", 22.0f, look::kInk, TextAnchor::middleLeft, true);
  auto& rowView = row.addComponent<velora::GameUIBonusView>();
  rowView.Count = count;
  rowView.Name = name;
  rowView.canvasGroup = rowGroup;
  rowView._popEffect = pop;
  view._gameUIBonusPrototype = rowView;
}

void buildWrongWay(Transform& canvas, velora::GameUIView& view) {
  GameObject& sign = panel(canvas, "WrongWay", Place::at(Vec2(0.5f, 0.62f), Vec2(0.0f), Vec2(300.0f, 76.0f)), look::kDanger,
                           kPanelSprite);
  sign.getComponent<engine::ui::Image>()->raycastTarget = false;
  label(sign.transform(), "Label", Place::fill(6.0f), "WRONG WAY", 36.0f, look::kInk, TextAnchor::middleCenter, true);
  sign.setActive(false);
  view._wrongWayIndicator = sign;
}

/// On its own canvas, 800 units wide like the touch slider's share of the screen.
void buildSteeringBar(World& world, velora::GameUIView& view) {
  GameObject& canvas = createCanvas(world, "SteeringCanvas", 5, Vec2(800.0f, 600.0f), 0.0f);
  GameObject& bar = element(canvas.transform(), "SteeringSlider",
                            {Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.5f), Vec2(0.0f), Vec2(400.0f, 12.0f)});
  auto& group = bar.addComponent<CanvasGroup>();
  group.alpha = 0.75f;
  group.blocksRaycasts = false;
  image(bar, Color(1.0f, 1.0f, 1.0f, 0.35f), kPanelSmallSprite).raycastTarget = false;
  GameObject& pointer = panel(bar.transform(), "Pointer", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(34.0f)), look::kInk,
                              kCircleSprite);
  pointer.getComponent<engine::ui::Image>()->raycastTarget = false;
  auto& slider = canvas.addComponent<velora::SteeringSlider>();
  slider.sliderContainerCG = group;
  slider.sliderContainer = rectOf(bar);
  slider.steeringPointer = rectOf(pointer);
  slider.canvas = rectOf(canvas);
  view._steeringSlider = slider;
}

/// Metres about the car: the multiplier circle above the roof, the drift angle behind the rear.
void buildWorldUi(World& world, velora::GameUIView& view) {
  GameObject& root = world.createObject("WorldUI");
  root.setLayer(kInterfaceLayer);
  root.addComponent<RectTransform>().setSizeDelta({4.0f, 4.0f});
  auto& canvas = root.addComponent<Canvas>();
  canvas.renderMode = RenderMode::worldSpace;
  canvas.dynamicPixelsPerUnit = 220.0f;
  view._multiplierCanvas = canvas;
  GameObject& groupObject = element(root.transform(), "WorldGroup", Place::fill());
  auto& group = groupObject.addComponent<CanvasGroup>();
  group.alpha = 0.0f;
  group.blocksRaycasts = false;
  view._worldUIContainer = group;
  view._worldUIContainerFadeSpeed = 4.0f;
  Transform& g = groupObject.transform();

  GameObject& circle = element(g, "Multiplier", Place::at(Vec2(0.5f), Vec2(0.0f, 2.1f), Vec2(0.95f)));
  image(circle, Color(0.05f, 0.06f, 0.10f, 0.55f), kCircleSprite).raycastTarget = false;
  GameObject& track = element(circle.transform(), "Track", Place::fill());
  image(track, Color(1.0f, 1.0f, 1.0f, 0.22f), kRingSprite).raycastTarget = false;
  GameObject& fillObject = element(circle.transform(), "Fill", Place::fill());
  engine::ui::Image& fill = image(fillObject, look::kAccent, kRingSprite);
  fill.raycastTarget = false;
  fill.setType(ImageType::filled);
  fill.setFillMethod(FillMethod::radial360);
  fill.setFillOrigin(2);
  fill.setFillAmount(0.0f);
  view._multiplierFillCircle = fill;
  view._multiplierText = label(circle.transform(), "Value", Place::fill(0.08f), "x1", 0.36f, look::kInk,
                               TextAnchor::middleCenter, true);

  GameObject& indicator = element(g, "AngleIndicator", Place::at(Vec2(0.5f), Vec2(0.0f, 0.5f), Vec2(1.6f, 0.9f)));
  auto& indicatorGroup = indicator.addComponent<CanvasGroup>();
  indicatorGroup.alpha = 0.0f;
  indicatorGroup.blocksRaycasts = false;
  view._angleIndicatorContainer = indicatorGroup;
  view._angleContainerFadeSpeed = 3.0f;
  view._angleGraphLerpSpeed = 10.0f;
  // Over the boot lid, where the chase camera sees it clear of the bumper.
  view._angleIndicatorHeight = 1.15f;
  view._nonMinimalisticItems.emplace_back(indicator);
  Transform& a = indicator.transform();
  GameObject& graph = element(a, "AngleGraph", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 0.2f), Vec2(1.3f), Vec2(0.5f)));
  auto& graphGroup = graph.addComponent<CanvasGroup>();
  graphGroup.alpha = 0.85f;
  view._angleGraphGroup = graphGroup;
  // A quarter of a ring over the top: the drift angles that score best.
  engine::ui::Image& arc = image(graph, Color(0.35f, 0.85f, 1.0f, 0.8f), kRingSprite);
  arc.raycastTarget = false;
  arc.setType(ImageType::filled);
  arc.setFillMethod(FillMethod::radial360);
  arc.setFillOrigin(2);
  arc.setFillClockwise(true);
  arc.setFillAmount(0.25f);
  graph.transform().setLocalRotation(math::euler(0.0f, 0.0f, 45.0f));
  GameObject& curve = element(a, "AngleCurve", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 0.2f), Vec2(0.05f, 1.2f), Vec2(0.5f)));
  view._angleCurve = curve;
  GameObject& needle = panel(curve.transform(), "Needle",
                             {Vec2(0.5f, 0.5f), Vec2(0.5f, 1.0f), Vec2(0.5f, 0.0f), Vec2(0.0f), Vec2(0.05f, 0.0f)},
                             look::kInk, kPanelSmallSprite);
  needle.getComponent<engine::ui::Image>()->raycastTarget = false;
  view._angleText = label(a, "Angle", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, 0.12f), Vec2(1.2f, 0.3f)), "0\xC2\xB0", 0.24f,
                          look::kInk, TextAnchor::middleCenter, true);
}

} // namespace

void buildStageHud(World& world, const char* stageName, velora::PauseController* pause) {
  addGameScreenSprites(world.module<Interface>());
  GameObject& canvas = createCanvas(world, "GameUI", 10, Vec2(540.0f, 960.0f), 0.0f);
  canvas.addComponent<OrientationScaler>();
  // The presenter first, so that every frame the view draws that frame's record
  // (it finds the view on the same object before the first frame).
  canvas.addComponent<velora::GameUIPresenter>();
  auto& view = canvas.addComponent<velora::GameUIView>();
  view._worldUIContainerFadeSpeed = 4.0f;
  buildTopPanel(world, canvas.transform(), view, stageName, pause);
  buildBonusRows(canvas.transform(), view);
  buildWrongWay(canvas.transform(), view);
  buildSteeringBar(world, view);
  buildWorldUi(world, view);
}

} // namespace content
