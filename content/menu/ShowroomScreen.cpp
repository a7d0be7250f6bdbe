#include "car/CarController.h"
#include "car/TouchInput.h"
#include "content/menu/MenuLayout.h"
#include "content/menu/MenuParts.h"
#include "content/menu/MenuStudio.h"
#include "content/ui/Sprites.h"
#include "menu/CarFrictionDisplay.h"
#include "menu/CarRotatePanel.h"
#include "menu/CarScrollView.h"
#include "menu/CarStatsView.h"
#include "menu/CarView.h"
#include "menu/ColorSelector.h"
#include "menu/Controller.h"
#include "menu/HorizontalScrollRectSnap.h"
#include "menu/MenuCarPurchaseButton.h"
#include "menu/MenuUIFadingCanvasGroup.h"
#include "menu/MenuUISlider.h"
#include "menu/MenuUITranslation.h"
#include "menu/UIGraph.h"
#include "menu/View.h"
#include "ui/TextNumberLerp.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"

#include <algorithm>
#include <cmath>

namespace content {

using namespace engine;
using namespace engine::ui;
namespace menu = velora::VeloraMenuUI;

namespace {

constexpr float kThumbSpacing = 185.0f;
constexpr float kStripHeight = 132.0f;
/// Canvas units of the row above the strip (colours or the buy button).
constexpr float kRowBottom = kStripHeight + 14.0f, kRowTop = kStripHeight + 88.0f;
constexpr float kStatsWidth = 224.0f, kStatsHeight = 332.0f, kBarWidth = 192.0f;
const Color kCoinGold{1.0f, 0.922f, 0.016f, 1.0f};

/// Fades out as the list rises, and takes no touches past half-way.
menu::MenuUIFadingCanvasGroup& fadesWithTheList(Build& part) {
  part.group();
  auto& fading = part.object().addComponent<menu::MenuUIFadingCanvasGroup>();
  fading.curve = Curve::linear(0.0f, 0.0f, 0.5f, 1.0f);
  fading.interactableThreshold = 0.5f;
  return fading;
}

/// Keeps the colour swatches clear of the stats panel: on a narrow showroom the open
/// panel would cover the last ones, so they step left as it glides in (never past the
/// showroom's left edge) and back as it leaves.
struct ClearOfPanelSettings {
  Handle<RectTransform> panel;
  /// Canvas units kept between the swatches and the panel, and from the left edge.
  float margin = 10.0f;
};
class ClearOfPanel : public WithSettings<Component, ClearOfPanelSettings> {
public:
  void lateUpdate() override {
    auto* self = gameObject().getComponent<RectTransform>();
    RectTransform* area = self ? self->parentRect() : nullptr;
    const RectTransform* stats = panel.get();
    if (!area || !stats || area->rect().width <= 0.0f) return;
    const auto a = area->worldCorners();
    const float unit = (a[2].x - a[0].x) / area->rect().width; // world units per canvas unit
    if (unit <= 0.0f) return;
    const float centre = 0.5f * (self->worldCorners()[0].x + self->worldCorners()[2].x);
    float half = 0.0f; // the swatches' reach from the selector's centre
    for (const Transform* child : self->transform().children()) {
      if (!child->gameObject().activeSelf()) continue;
      if (const auto* r = child->gameObject().getComponent<RectTransform>()) {
        const auto c = r->worldCorners();
        half = std::max({half, std::abs(c[0].x - centre), std::abs(c[2].x - centre)});
      }
    }
    const float middle = 0.5f * (a[0].x + a[2].x), gap = margin * unit;
    const float room = std::max(0.0f, middle - half - (a[0].x + gap)); // as far as it may go
    const float shift = std::clamp(middle + half - (stats->worldCorners()[0].x - gap), 0.0f, room) / unit;
    if (std::abs(self->offsetMin().x + shift) < 0.25f) return;
    self->setOffsetMin(Vec2(-shift, self->offsetMin().y));
    self->setOffsetMax(Vec2(-shift, self->offsetMax().y));
  }
};

/// A plain element that takes taps (and keys) as a button, tinted like the kit's.
Button& plainButton(Build& element) {
  auto& button = element.object().addComponent<Button>();
  button.targetGraphic = element.object().getComponent<ui::Image>();
  button.colors = element.theme().buttons.states;
  return button;
}

/// The thumbnail strip at the showroom's foot, with its template and the selection frame.
ScrollRect& buildStrip(Build& showroom, MenuLayout& layout, CanvasGroup*& stripGroup, RectTransform*& frame) {
  const Theme& theme = showroom.theme();
  Build area = showroom.box("StripArea");
  placeRect(area.object(), Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, 4.0f), Vec2(0.0f, 4.0f + kStripHeight));
  fadesWithTheList(area);
  Build strip = area.box("Strip").fill();
  strip.object().addComponent<ui::Image>().setColor(color::clear); // takes the drags between thumbnails
  strip.object().addComponent<RectMask>();
  stripGroup = &strip.group();
  stripGroup->alpha = 0.0f;
  auto& scroll = strip.object().addComponent<ScrollRect>();
  scroll.vertical = false;
  strip.object().addComponent<menu::CarScrollView>();
  auto& snap = strip.object().addComponent<menu::HorizontalScrollRectSnap>();
  snap.minEffectVelocity = 120.0f;
  snap.force = 400.0f;
  snap.damping = 6.0f;
  Build cars = strip.box("Cars").fill();
  scroll.content = cars.rect();
  layout.stripContent = cars.rect();

  // The template (hidden at start): a button whose second child shows the car's picture.
  Build thumb = cars.panel("Thumbnail", PanelRole::raised).place(Place::center).size(168.0f, 124.0f);
  plainButton(thumb);
  Build back = thumb.panel("Back", PanelRole::field).fill(4.0f);
  back.object().getComponent<ui::Image>()->raycastTarget = false;
  back.object().getComponent<ui::Image>()->setColor(theme.colors.surface);
  thumb.box("Render").fill(2.0f).object().addComponent<RawImage>().raycastTarget = false;

  Build ring = strip.box("SelectionFrame").place(Place::center).size(178.0f, 132.0f);
  auto& outline = ring.object().addComponent<ui::Image>();
  outline.setSprite(showroom.world().module<Interface>().findSprite("kit.outline"));
  outline.setType(ImageType::sliced);
  outline.setPixelsPerUnitMultiplier(2.0f); // a line of 3 units
  outline.setColor(theme.colors.accent);
  outline.raycastTarget = false;
  frame = &ring.rect();
  return scroll;
}

menu::MenuUISlider& statBar(Build& panel, const char* name, float y, const char* caption) {
  const Theme& theme = panel.theme();
  Build row = panel.box(name).place(Place::top, Vec2(0.0f, y)).size(kBarWidth, 26.0f);
  Piece<Text> label = row.text(caption, TextRole::caption, TextAnchor::upperLeft);
  label->setFontSize(13.0f);
  Build track = row.panel("Track", PanelRole::field);
  placeRect(track.object(), Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(0.0f, 8.0f));
  // Anchored at the track's left edge: the bar's length is its right offset.
  Build fill = track.panel("Fill", PanelRole::field);
  placeRect(fill.object(), Vec2(0.0f), Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(kBarWidth, 0.0f));
  fill.object().getComponent<ui::Image>()->setColor(theme.colors.accent);
  auto& bar = row.object().addComponent<menu::MenuUISlider>();
  bar.sliderImage = fill.rect();
  bar.smoothSpeed = 6.0f;
  return bar;
}

/// The stats panel, waiting beyond the showroom's right edge until asked for.
menu::CarStatsView& buildStats(Build& showroom, const MenuStudio& studio) {
  const Theme& theme = showroom.theme();
  Build stats = showroom.panel("Stats", PanelRole::card);
  // Hung from the showroom's top right: as tall as the large showroom upright leaves it.
  placeRect(stats.object(), Vec2(1.0f), Vec2(1.0f), Vec2(8.0f, -8.0f - kStatsHeight), Vec2(8.0f + kStatsWidth, -8.0f));
  auto& move = stats.object().addComponent<menu::MenuUITranslation>();
  move.ignoreInSearch = true; // its buttons move it, not the list
  move.content = stats.rect();
  move.minSize = menu::RectLayout::of(stats.rect());
  move.maxSize = move.minSize;
  move.maxSize.offsetMin.x -= kStatsWidth + 16.0f;
  move.maxSize.offsetMax.x -= kStatsWidth + 16.0f;
  move.smoothLerpSpeed = 10.0f;
  auto& view = stats.object().addComponent<menu::CarStatsView>();
  view.carStatsTranslation = move;
  view.accelerationSlider = statBar(stats, "Acceleration", -46.0f, "Acceleration");
  view.topSpeedSlider = statBar(stats, "TopSpeed", -74.0f, "Top speed");
  view.handlingSlider = statBar(stats, "Handling", -102.0f, "Handling");
  view.steeringSpeed = statBar(stats, "Steering", -130.0f, "Steering");
  view.constantFriction = statBar(stats, "Grip", -158.0f, "Grip");
  view.linearFriction = statBar(stats, "SlideGrip", -186.0f, "Grip in a slide");
  view.squaredFriction = statBar(stats, "DeepGrip", -214.0f, "Grip sideways");

  Build graphBox = stats.panel("FrictionGraph", PanelRole::field);
  placeRect(graphBox.object(), Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(14.0f, 12.0f), Vec2(-14.0f, 92.0f));
  Piece<Text> caption = graphBox.text("Grip by slip angle", TextRole::caption, TextAnchor::upperLeft);
  placeRect(caption.object(), Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(8.0f, -22.0f), Vec2(-8.0f, -4.0f));
  caption->setFontSize(12.0f);
  Build plot = graphBox.box("Plot");
  placeRect(plot.object(), Vec2(0.0f), Vec2(1.0f), Vec2(8.0f, 6.0f), Vec2(-8.0f, -24.0f));
  auto& graph = plot.object().addComponent<menu::UIGraph>();
  graph._lineWidth = 3.0f;
  graph.lineColor = theme.colors.accent;
  auto& friction = stats.object().addComponent<menu::CarFrictionDisplay>();
  friction._graph = graph;
  friction._carController = studio.car->getComponent<velora::CarController>();

  Piece<Button> hide = stats.iconButton(kArrowRightIcon, ButtonRole::quiet).place(Place::topLeft, Vec2(8.0f, -6.0f)).size(36.0f, 36.0f);
  view.hideButton = hide.get();
  stats.text("Stats", TextRole::heading, TextAnchor::middleLeft).free().place(Place::top, Vec2(20.0f, -6.0f)).size(140.0f, 36.0f);
  Piece<Button> expand = showroom.button("Stats", kArrowLeftIcon, ButtonRole::quiet)
                             .place(Place::topRight, Vec2(-10.0f, -10.0f))
                             .size(118.0f, 44.0f);
  view.expandButton = expand.get();
  return view;
}

/// The buy button: the car's price beside a coin, in gold when affordable.
menu::MenuCarPurchaseButton& buildBuyButton(Build& row) {
  Piece<Button> buy = row.button("0", kCoinIcon, ButtonRole::quiet).place(Place::center).size(250.0f, 62.0f);
  buy.object().setName("BuyButton");
  buy.group();
  Build pressed = Build(buy.object(), buy.theme()).panel("Pressed", PanelRole::raised).free().fill();
  auto& overlay = *pressed.object().getComponent<ui::Image>();
  overlay.setColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
  overlay.raycastTarget = false;
  auto& purchase = buy.object().addComponent<menu::MenuCarPurchaseButton>();
  purchase.pressedOverlay = overlay;
  purchase.coinsAccent = kCoinGold;
  Transform& t = buy.object().transform();
  purchase.coinIcon = t.child(0).gameObject().getComponent<ui::Image>();
  purchase.rightAlignedPriceText = t.child(1).gameObject().getComponent<Text>();
  purchase.coloredText.emplace_back(purchase.rightAlignedPriceText);
  return purchase;
}

} // namespace

void buildShowroom(MenuParts& m, const MenuStudio& studio, velora::TextNumberLerp& coins) {
  const Theme& theme = m.root.theme();
  // One rectangle between the two extents, the car's picture filling it; it clips the
  // stats panel waiting beyond its right edge.
  Build showroom = m.root.box("Showroom").fill();
  showroom.object().addComponent<RectMask>();
  auto& move = showroom.object().addComponent<menu::MenuUITranslation>();
  move.content = showroom.rect();
  m.layout.showroom = move;
  Build picture = showroom.box("CarImage").fill();
  auto& carPicture = picture.object().addComponent<RawImage>();
  carPicture.raycastTarget = false;
  m.layout.carImage = carPicture;

  Build touch = showroom.box("CarTouch");
  placeRect(touch.object(), Vec2(0.0f), Vec2(1.0f), Vec2(0.0f, kRowTop + 8.0f), Vec2(0.0f));
  touch.object().addComponent<ui::Image>().setColor(color::clear);
  touch.object().addComponent<velora::TouchInput>();
  auto& spin = touch.object().addComponent<menu::CarRotatePanel>();
  spin.car = *studio.car;
  spin.initialSpeed = 90.0f;
  spin.sensitivity = 0.6f;
  spin.rotateSpeed = 30.0f;

  CanvasGroup* stripGroup = nullptr;
  RectTransform* frame = nullptr;
  ScrollRect& strip = buildStrip(showroom, m.layout, stripGroup, frame);

  // The colours of an owned car and the buy button of one not owned share the row above the strip.
  Build row = showroom.box("ColorRow");
  placeRect(row.object(), Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, kRowBottom), Vec2(0.0f, kRowTop));
  fadesWithTheList(row);
  Build slide = row.box("ColorSlide").fill();
  auto& colorMove = slide.object().addComponent<menu::MenuUITranslation>();
  colorMove.ignoreInSearch = true; // the showroom moves it, not the list
  colorMove.content = slide.rect();
  colorMove.maxSize = {Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f)};
  colorMove.minSize = {Vec2(0.0f), Vec2(1.0f), Vec2(-720.0f, 0.0f), Vec2(-720.0f, 0.0f)}; // off to the left
  colorMove.smoothLerpSpeed = 12.0f;
  auto& colors = slide.box("ColorSelector").fill().object().addComponent<menu::ColorSelector>();
  colors.buttonSize = 56.0f;
  colors.selectionColor = theme.colors.accent;
  colors.swatchSprite = theme.sprites.circle;
  menu::MenuCarPurchaseButton& buy = buildBuyButton(row);

  menu::CarStatsView& stats = buildStats(showroom, studio);
  if (auto* panel = stats.gameObject().getComponent<RectTransform>())
    colors.gameObject().addComponent<ClearOfPanel>().panel = *panel;

  // Coins burst from the middle of the screen on a purchase.
  Build burst = m.root.box("PurchaseBurst").place(Place::center, Vec2(0.0f, 120.0f)).size(40.0f, 40.0f);
  auto& particles = burst.object().addComponent<UIParticles>();
  particles.raycastTarget = false;
  particles.sprite = m.root.world().module<Interface>().findSprite(kCoinIcon);
  particles.burstCount = 28;
  m.controller._genericPurchaseParticles = particles;

  auto& view = m.root.object().addComponent<menu::CarView>();
  view._menuUIController = m.controller;
  view._carSelectorScrollRect = strip;
  view._carCamera = *studio.camera;
  view._carPodium = *studio.podium;
  view._carObject = *studio.car;
  view._carScrollCanvasGroup = *stripGroup;
  view._carSelectorImage = *frame;
  view._mainCarImage = carPicture;
  view.carPurchaseButton = buy;
  view.carStatsView = stats;
  view._colorSelectorTranslation = colorMove;
  view._colorSelector = colors;
  view._coinCounter = coins;
  view.smallCarSpacing = static_cast<int>(kThumbSpacing);
  view.smallCarTextureSize = Vec2(336.0f, 248.0f);
  view.largeCarTextureSize = Vec2(720.0f); // then as large as the window shows it (MenuLayout)
  m.controller._carView = view;
  m.layout.cars = view;
  m.layout.thumbnailSpacing = kThumbSpacing;
}

} // namespace content
