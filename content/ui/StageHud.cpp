/*
 * Builds everything the player sees during a run and hands each moving part to one GameUIView
 * through its fields. buildStageHud makes the screen canvas and the view first, and the helpers
 * then fill that same view. The steering bar and the display that rides with the car get canvases
 * of their own, because their units differ from the screen's. The helpers only lay things out and
 * set starting values; what changes during the run goes through the references left in the view.
 */
#include "content/ui/StageHud.h"

#include "content/ui/GameSprites.h"
#include "content/ui/Pin.h"
#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "game/PauseController.h"
#include "ui/GameUIBonusView.h"
#include "ui/GameUIPresenter.h"
#include "ui/GameUIView.h"
#include "ui/SteeringSlider.h"
#include "ui/TextPop.h"
#include "ui/TextSetHighScore.h"
#include "ui/UISlide.h"

#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

namespace content {

using namespace engine;
using namespace engine::ui;
using UiImage = engine::ui::Image;

namespace {

/// The score strip along the top of the safe area, sliding up out of view at the game over.
void buildTopPanel(Build& screen, velora::GameUIView& view, const char* stageName, velora::PauseController* pause) {
  const Theme& theme = screen.theme();
  Build top = screen.box("HudPanel");
  RectTransform& r = top.rect();
  // Stretched between the parent's top corners, so a width delta of 0 means full width. With the
  // pivot on the top edge the strip hangs 200 units down from it.
  r.setAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
  r.setPivot(Vec2(0.5f, 1.0f));
  r.setSizeDelta(Vec2(0.0f, 200.0f));
  r.setAnchoredPosition(Vec2(0.0f));
  auto& slide = top.object().addComponent<velora::UISlide>();
  slide.startPosition = {0.0f, 1.0f};
  view._container = slide;

  Piece<Text> score = top.text("0", TextRole::hud);
  // The rows are pinned by their centres, measured down from the top. The score takes 17 to 107,
  // the best 105 to 135 and the badge 141 to 179, all inside the strip's 200. Moving one means
  // checking its neighbours.
  pin(score, Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(0.0f, -62.0f), Vec2(420.0f, 90.0f));
  score->setFontSize(76.0f);
  score->setMinFontSize(40.0f);
  score->setOverflow(TextOverflow::shrink);
  view._scoreText = score.get();
  auto& pop = score.object().addComponent<velora::TextPop>();
  pop.sizeMultipler = 0.25f;
  pop.speedMultiplier = 2.5f;
  view._scoreTextPopper = pop;

  Build best = top.box("Best");
  pin(best, Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(0.0f, -120.0f), Vec2(300.0f, 30.0f));
  view._nonMinimalisticItems.emplace_back(best.object());
  Piece<Text> caption = best.text("BEST", TextRole::hud, TextAnchor::middleRight);
  // Caption and value are both anchored to the middle of the row with opposite pivots: one ends 6
  // units left of it, the other starts 6 units right. The 12 unit gap stays put however many
  // digits the value has.
  pin(caption, Vec2(0.5f), Vec2(1.0f, 0.5f), Vec2(-6.0f, 0.0f), Vec2(120.0f, 30.0f));
  caption->setFontSize(18.0f);
  caption->setColor(theme.colors.inkMuted);
  caption->setOutline(theme.overView.outline, 1.5f);
  Piece<Text> bestValue = best.text("0", TextRole::hud, TextAnchor::middleLeft);
  pin(bestValue, Vec2(0.5f), Vec2(0.0f, 0.5f), Vec2(6.0f, 0.0f), Vec2(150.0f, 30.0f));
  bestValue->setFontSize(24.0f);
  bestValue->setOutline(theme.overView.outline, 2.0f);
  bestValue.object().addComponent<velora::TextSetHighScore>().stageName = stageName;

  Build badge = top.panel("NewHighScore", PanelRole::raised);
  pin(badge, Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(0.0f, -160.0f), Vec2(176.0f, 38.0f));
  badge.object().getComponent<UiImage>()->setColor(theme.buttons.primary.fill);
  badge.object().getComponent<UiImage>()->raycastTarget = false;
  badge.text("NEW BEST!", TextRole::heading)->setFontSize(20.0f);
  view._highScoreImage = badge.object();

  Piece<Button> pauseButton = top.iconButton(kPauseIcon, ButtonRole::quiet);
  pauseButton.object().setName("PauseButton");
  pin(pauseButton, Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(-16.0f, -16.0f), Vec2(64.0f, 64.0f));
  // A little of the road shows through: it sits over the view all run.
  if (auto* face = pauseButton.object().getComponent<UiImage>()) face->setColor(withAlpha(theme.buttons.quiet.fill, 0.78f));
  // Without a controller the button is still drawn, but nothing is subscribed to its click here.
  if (pause) {
    // The click keeps a handle rather than the bare pointer and asks it again each time, so a
    // press after the controller has gone does nothing.
    Handle<velora::PauseController> p(pause);
    pauseButton->onClick.subscribe(*pause, [p] {
      if (velora::PauseController* c = p.get()) c->Toggle();
    });
  }
}

/// Bonus rows under the score, newest last; the prototype row is copied as needed.
void buildBonusRows(Build& screen, velora::GameUIView& view) {
  Build list = screen.box("Bonuses");
  // The list begins 206 units down, 6 below the end of the score strip, and its top pivot makes it
  // grow downwards from there. A change to the strip's height has to be carried over here by hand.
  pin(list, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -206.0f), Vec2(440.0f, 200.0f));
  // Rows of 40 with gaps of 4: four of them take 172 of the list's 200 units, while a fifth would
  // need 216.
  list.column(4.0f);
  Build row = list.box("BonusRow").height(40.0f);
  auto& rowGroup = row.group();
  rowGroup.blocksRaycasts = false;
  Piece<Text> count = row.text("+0", TextRole::hud, TextAnchor::middleRight);
  // The count ends 8 units left of the middle and the name starts 8 units right of it. They reach
  // 208 and 218 units out, just within the 220 on each side of a 440 wide row.
  pin(count, Vec2(0.5f), Vec2(1.0f, 0.5f), Vec2(-8.0f, 0.0f), Vec2(200.0f, 40.0f));
  count->setFontSize(32.0f);
  count->setColor(veloraInk().coin);
  auto& pop = count.object().addComponent<velora::TextPop>();
  pop.sizeMultipler = 0.4f;
  pop.speedMultiplier = 3.0f;
  Piece<Text> name = row.text("", TextRole::hud, TextAnchor::middleLeft);
  pin(name, Vec2(0.5f), Vec2(0.0f, 0.5f), Vec2(8.0f, 0.0f), Vec2(210.0f, 40.0f));
  name->setFontSize(22.0f);
  name->setOverflow(TextOverflow::shrink);
  name->setMinFontSize(14.0f);
  auto& rowView = row.object().addComponent<velora::GameUIBonusView>();
  rowView.Count = count.get();
  rowView.Name = name.get();
  // The row's own group goes into its view, so one row can fade without touching the others in the
  // list.
  rowView.canvasGroup = rowGroup;
  rowView._popEffect = pop;
  view._gameUIBonusPrototype = rowView;
}

// The sign is centred at 62 percent of its parent's height, a little above the middle: about 595
// units up in a parent 960 high. It takes no raycasts and starts hidden. The view gets the whole
// object, so panel and text show and hide together.
void buildWrongWay(Build& screen, velora::GameUIView& view) {
  Build sign = screen.panel("WrongWay", PanelRole::raised);
  pin(sign, Vec2(0.5f, 0.62f), Vec2(0.5f), Vec2(0.0f), Vec2(320.0f, 76.0f));
  sign.object().getComponent<UiImage>()->setColor(veloraInk().warning);
  sign.object().getComponent<UiImage>()->raycastTarget = false;
  Piece<Text> label = sign.text("WRONG WAY", TextRole::title);
  label->setFontSize(38.0f);
  sign.visible(false);
  view._wrongWayIndicator = sign.object();
}

/// On its own canvas, 800 units wide like the touch slider's share of the screen.
void buildSteeringBar(World& world, const Theme& theme, velora::GameUIView& view) {
  GameObject& canvas = createCanvas(world, "SteeringCanvas", 5, Vec2(800.0f, 600.0f), 0.0f);
  Build root(canvas, theme);
  Build bar = root.panel("SteeringSlider", PanelRole::field);
  // Pinned by its centre, so that whatever point the bar is moved to becomes its middle.
  pin(bar, Vec2(0.5f, 0.0f), Vec2(0.5f), Vec2(0.0f), Vec2(400.0f, 12.0f));
  bar.object().getComponent<UiImage>()->setColor(Color(1.0f, 1.0f, 1.0f, 0.35f));
  bar.object().getComponent<UiImage>()->raycastTarget = false;
  auto& group = bar.group();
  group.alpha = 0.75f;
  // The bar lies where the finger steers, so it must let touches through to what is under it.
  group.blocksRaycasts = false;
  Piece<UiImage> pointer = bar.image(theme.sprites.circle, theme.colors.ink);
  // The pointer is a child anchored to the bar's middle, so its x counts from there: 0 is the
  // centre, and -200 and 200 are the ends of the 400 wide bar.
  pin(pointer, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(34.0f));
  auto& slider = canvas.addComponent<velora::SteeringSlider>();
  slider.sliderContainerCG = group;
  slider.sliderContainer = bar.rect();
  slider.steeringPointer = pointer.rect();
  slider.canvas = rectOf(canvas);
  view._steeringSlider = slider;
}

/// A text on the world-space canvas: metres, outlined thinly so it reads over the road.
Text& worldText(Build& parent, const char* name, std::string_view s, float size, const Theme& theme) {
  Piece<Text> t = parent.text(s, TextRole::heading);
  t.object().setName(name);
  t->setFontSize(size);
  // Both values follow the size because this canvas counts in metres, where the theme's outline
  // width of 2.5 would be wider than the car. A size of 0.44 gives a smallest size of 0.264 and an
  // outline of 0.022.
  t->setMinFontSize(size * 0.6f);
  t->setOutline(theme.overView.outline, size * 0.05f);
  return t.get();
}

/// Metres about the car: the multiplier circle above the roof, the drift angle behind the rear.
void buildWorldUi(World& world, const Theme& theme, velora::GameUIView& view) {
  GameObject& root = world.createObject("WorldUI");
  root.setLayer(kInterfaceLayer);
  root.addComponent<RectTransform>().setSizeDelta({4.0f, 4.0f});
  auto& canvas = root.addComponent<Canvas>();
  canvas.renderMode = RenderMode::worldSpace;
  canvas.dynamicPixelsPerUnit = 220.0f;
  view._multiplierCanvas = canvas;
  Build world3d(root, theme);
  Build group = world3d.box("WorldGroup").fill();
  // One fade over the multiplier and the drift angle together. It starts at 0, so neither is seen
  // until the view raises it.
  auto& groupFade = group.group();
  groupFade.alpha = 0.0f;
  groupFade.blocksRaycasts = false;
  view._worldUIContainer = groupFade;
  view._worldUIContainerFadeSpeed = 4.0f;

  Build circle = group.box("Multiplier");
  constexpr float kCircle = 1.1f; // m
  pin(circle, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 2.2f), Vec2(kCircle));
  pin(circle.image(kCircleSprite, Color(0.04f, 0.05f, 0.09f, 0.6f)), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(kCircle));
  pin(circle.image(kRingSprite, Color(1.0f, 1.0f, 1.0f, 0.22f)), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(kCircle));
  // Added last so that it draws over the dark disc and the pale ring. All three have the same
  // size, and the pale ring shows wherever the fill has not yet reached.
  Piece<UiImage> fill = circle.image(kRingSprite, theme.buttons.primary.fill);
  pin(fill, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(kCircle));
  fill->setType(ImageType::filled);
  fill->setFillMethod(FillMethod::radial360);
  fill->setFillOrigin(2);
  fill->setFillAmount(0.0f);
  view._multiplierFillCircle = fill.get();
  view._multiplierText = worldText(circle, "Value", "x1", 0.44f, theme);

  Build indicator = group.box("AngleIndicator");
  pin(indicator, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 0.5f), Vec2(1.6f, 0.9f));
  // A second fade inside the group's own: the angle can go while the multiplier circle stays.
  auto& indicatorGroup = indicator.group();
  indicatorGroup.alpha = 0.0f;
  indicatorGroup.blocksRaycasts = false;
  view._angleIndicatorContainer = indicatorGroup;
  view._angleContainerFadeSpeed = 3.0f;
  view._angleGraphLerpSpeed = 10.0f;
  // Over the boot lid, where the chase camera sees it clear of the bumper.
  view._angleIndicatorHeight = 1.15f;
  view._nonMinimalisticItems.emplace_back(indicator.object());
  // A quarter of a ring over the top: the drift angles that score best.
  Piece<UiImage> arc = indicator.image(kRingSprite, withAlpha(theme.colors.accent, 0.85f));
  pin(arc, Vec2(0.5f, 0.0f), Vec2(0.5f), Vec2(0.0f, 0.2f), Vec2(1.3f));
  arc->setType(ImageType::filled);
  arc->setFillMethod(FillMethod::radial360);
  arc->setFillOrigin(2);
  arc->setFillClockwise(true);
  arc->setFillAmount(0.25f);
  // A fill of 0.25 spans 90 degrees and would start at the top. Turning it back by 45, half of
  // that, puts its middle there. A different fill amount needs a different turn.
  arc.object().transform().setLocalRotation(math::euler(0.0f, 0.0f, 45.0f));
  auto& graphGroup = arc.group();
  graphGroup.alpha = 0.85f;
  view._angleGraphGroup = graphGroup;
  Build curve = indicator.box("AngleCurve");
  // Same anchor and offset as the arc, so the two share a centre and turning this box sweeps the
  // needle along the ring.
  pin(curve, Vec2(0.5f, 0.0f), Vec2(0.5f), Vec2(0.0f, 0.2f), Vec2(0.05f, 1.2f));
  view._angleCurve = curve.object();
  Build needle = curve.panel("Needle", PanelRole::field);
  RectTransform& n = needle.rect();
  // The needle stretches over the upper half of the 1.2 m box, so it is 0.6 m long with its foot
  // on the turning point. The ring's radius is 0.65, which leaves the tip 0.05 short of its outer
  // edge.
  n.setAnchors(Vec2(0.5f, 0.5f), Vec2(0.5f, 1.0f));
  n.setPivot(Vec2(0.5f, 0.0f));
  n.setSizeDelta(Vec2(0.05f, 0.0f));
  n.setAnchoredPosition(Vec2(0.0f));
  needle.object().getComponent<UiImage>()->setColor(theme.colors.ink);
  needle.object().getComponent<UiImage>()->raycastTarget = false;
  Text& angle = worldText(indicator, "Angle", "0\xC2\xB0", 0.34f, theme);
  RectTransform& a = rectOf(angle.gameObject());
  a.setAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
  a.setPivot(Vec2(0.5f));
  a.setSizeDelta(Vec2(1.4f, 0.42f));
  // The text's centre lies 1.1 m above the indicator's foot and its lower edge at 0.89, just clear
  // of the arc, whose top is at 0.85.
  a.setAnchoredPosition(Vec2(0.0f, 0.2f));
  view._angleText = angle;
}

} // namespace

void buildStageHud(World& world, const char* stageName, velora::PauseController* pause) {
  // The sprites go in before any element is built, since the elements below ask for them by name.
  addGameScreenSprites(world.module<Interface>());
  const Theme& theme = veloraTheme();
  // Not walked by the keys: during a run they steer.
  ScreenOptions options;
  options.sortingOrder = 10;
  options.navigable = false;
  Build screen = Build::screen(world, theme, "GameUI", options);
  GameObject& canvas = screen.wholeScreen().object();
  // The presenter first, so that every frame the view draws that frame's record
  // (it finds the view on the same object before the first frame).
  canvas.addComponent<velora::GameUIPresenter>();
  // The view must exist before the helpers run: each of them writes into its fields.
  auto& view = canvas.addComponent<velora::GameUIView>();
  view._worldUIContainerFadeSpeed = 4.0f;
  buildTopPanel(screen, view, stageName, pause);
  buildBonusRows(screen, view);
  buildWrongWay(screen, view);
  buildSteeringBar(world, theme, view);
  buildWorldUi(world, theme, view);
}

} // namespace content
