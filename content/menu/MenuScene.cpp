#include "content/menu/MenuScene.h"

#include "car/CarController.h"
#include "car/RoadProperties.h"
#include "car/TouchInput.h"
#include "content/GameLayers.h"
#include "content/cars/Ae86.h"
#include "content/cars/CarTemplate.h"
#include "content/look/Look.h"
#include "content/menu/MenuKeys.h"
#include "content/menu/MenuLayout.h"
#include "content/menu/StagePictures.h"
#include "content/ui/GameSprites.h"
#include "content/ui/ScreenLook.h"
#include "content/ui/Sprites.h"
#include "inventory/PlayerInventory.h"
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
#include "menu/StageButton.h"
#include "menu/StagesScrollSnap.h"
#include "menu/StagesView.h"
#include "menu/UIGraph.h"
#include "menu/View.h"
#include "ui/ContinuousSquashStretch.h"
#include "ui/TextNumberLerp.h"

#include "engine/core/Mesh.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OrientationScaler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIParticles.h"

namespace content {
namespace {

using namespace engine;
using namespace engine::ui::build;
using engine::ui::TextAnchor;
namespace menu = velora::VeloraMenuUI;

constexpr float kThumbSpacing = 185.0f;
constexpr float kStripHeight = 132.0f;

/// The podium, the menu car over it and the camera filming both into a texture.
struct Showroom3D {
  GameObject* podium = nullptr;
  GameObject* car = nullptr;
  Camera* camera = nullptr;
};

Showroom3D buildShowroom3D(World& world) {
  nameGameLayers(world.module<PhysicsWorld>().layers());
  addDaylight(world);
  Showroom3D s;
  GameObject& podium = world.createObject("Podium");
  podium.setLayer(kLayerRoad);
  podium.transform().setPosition(Vec3(0.0f, -0.25f, 0.0f));
  MeshBuilder b;
  b.cylinderX(Vec3(0.0f), 3.1f, 0.5f, 40, color::hex(0x2B3140), color::hex(0x454E63));
  b.cylinderX(Vec3(0.0f, 0.0f, 0.0f), 3.4f, 0.3f, 40, color::hex(0xFF9428), color::hex(0x1C202A));
  GameObject& disc = world.createObject("PodiumDisc", &podium.transform());
  disc.transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
  disc.addComponent<MeshFilter>().mesh = b.build("podium");
  addLitRenderer(disc, false);
  podium.addComponent<BoxCollider>().setSize(Vec3(5.0f, 0.5f, 5.0f));
  podium.addComponent<velora::RoadProperties>().MarkColliders();
  s.podium = &podium;

  velora::CarConfiguration* selected = nullptr;
  if (auto* inventory = velora::PlayerInventory::Instance(world)) selected = inventory->SelectedCarConfiguration();
  GameObject& tmpl = makeCarTemplate(world, selected ? *selected : ae86(world));
  s.car = &spawnCar(world, tmpl, Vec3(0.0f), 215.0f);
  world.destroy(tmpl);

  GameObject& cameraObject = world.createObject("ShowroomCamera");
  Camera& camera = cameraObject.addComponent<Camera>();
  camera.clearFlags = ClearFlags::solidColor;
  camera.backgroundColor = color::hex(0x1B2233); // a studio behind the car
  camera.fieldOfView = 30.0f;
  camera.farClipPlane = 120.0f;
  const Vec3 eye(0.0f, 3.1f, -11.5f), at(0.0f, 0.55f, 0.0f);
  cameraObject.transform().setPositionAndRotation(eye, math::lookRotation(at - eye));
  s.camera = &camera;
  return s;
}

ui::RectTransform& rectOfObject(GameObject& o) { return ui::rectOf(o); }

Place stretch(Vec2 min, Vec2 max, Vec2 offMin = Vec2(0.0f), Vec2 offMax = Vec2(0.0f)) {
  // Anchors and corner offsets: size = offMax - offMin, centre between them.
  return {min, max, Vec2(0.5f), (offMin + offMax) * 0.5f, offMax - offMin};
}

menu::MenuUISlider& statBar(Transform& parent, const char* name, float y, const char* caption) {
  GameObject& row = element(parent, name, Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, y), Vec2(196.0f, 30.0f)));
  label(row.transform(), "Caption", stretch(Vec2(0.0f, 0.5f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f)), caption, 14.0f,
        look::kMuted, TextAnchor::middleLeft);
  GameObject& track = panel(row.transform(), "Track", stretch(Vec2(0.0f), Vec2(1.0f, 0.5f), Vec2(0.0f, 3.0f), Vec2(0.0f, -3.0f)),
                            Color(1.0f, 1.0f, 1.0f, 0.12f), kPanelSmallSprite);
  // Anchored at the track's left edge: the bar's length is its right offset.
  GameObject& fill = panel(track.transform(), "Fill", stretch(Vec2(0.0f), Vec2(0.0f, 1.0f), Vec2(0.0f), Vec2(196.0f, 0.0f)),
                           look::kAccent, kPanelSmallSprite);
  auto& bar = row.addComponent<menu::MenuUISlider>();
  bar.sliderImage = rectOfObject(fill);
  bar.smoothSpeed = 6.0f;
  return bar;
}

void build(World& world) {
  paintStagePictures(world);
  Showroom3D scene = buildShowroom3D(world);
  auto& ui = world.module<ui::Interface>();
  addInterfaceSprites(ui);
  addGameScreenSprites(ui);

  GameObject& canvas = ui::createCanvas(world, "MenuUI", 10, Vec2(540.0f, 960.0f), 0.0f);
  canvas.addComponent<ui::OrientationScaler>();
  panel(canvas.transform(), "Background", Place::fill(), color::hex(0x10131C));

  // Built inactive: its parts wake once every link between them is set.
  GameObject& root = element(canvas.transform(), "Menu", Place::fill());
  root.setActive(false);
  auto& controller = root.addComponent<menu::Controller>();
  controller.podium = *scene.podium;
  auto& view = root.addComponent<menu::View>();
  auto& layout = root.addComponent<MenuLayout>();
  layout.canvas = rectOfObject(canvas);
  layout.thumbnailSpacing = kThumbSpacing;
  auto& keys = root.addComponent<MenuKeys>();
  keys.controller = controller;

  GameObject& large = element(root.transform(), "CarViewMaxSize", Place::fill());
  GameObject& small = element(root.transform(), "CarViewMinSize", Place::fill());
  view.carViewMaxSize = rectOfObject(large);
  view.carViewMinSize = rectOfObject(small);
  layout.largeExtent = rectOfObject(large);
  layout.smallExtent = rectOfObject(small);

  // The stage list: drawn first, so the showroom's strip and buttons stay above its spacer.
  GameObject& list = element(root.transform(), "StageList", Place::fill());
  list.addComponent<ui::Image>().setColor(Color(0.0f)); // takes the drags between buttons
  list.addComponent<ui::RectMask>();
  auto& scroll = list.addComponent<ui::ScrollRect>();
  scroll.horizontal = false;
  scroll.movementType = ui::MovementType::elastic;
  GameObject& column = element(list.transform(), "Stages", Place::fill());
  auto& columnRect = rectOfObject(column);
  columnRect.setAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
  columnRect.setPivot(Vec2(0.5f, 1.0f));
  columnRect.setSizeDelta(Vec2(0.0f, 800.0f));
  columnRect.setAnchoredPosition(Vec2(0.0f));
  auto& group = column.addComponent<ui::VerticalLayoutGroup>();
  group.padding = {16.0f, 16.0f, 10.0f, 24.0f};
  group.spacing = 12.0f;
  group.childAlignment = TextAnchor::upperCenter;
  group.childForceExpandHeight = false;
  column.addComponent<ui::ContentSizeFitter>().verticalFit = ui::FitMode::preferredSize;
  scroll.content = columnRect;
  // Room above the first button while the showroom is large; the marker below it is
  // the list's top as the menu measures it.
  GameObject& spacer = element(column.transform(), "Spacer", Place::fill());
  auto& spacerSize = spacer.addComponent<ui::LayoutElement>();
  spacerSize.preferredHeight = 0.0f;
  GameObject& listTop = element(column.transform(), "ListTop", Place::fill());
  listTop.addComponent<ui::LayoutElement>().preferredHeight = 0.0f;
  view.stagesScrollRect = scroll;
  view.stagesContent = rectOfObject(listTop);
  layout.stageSpacer = spacerSize;
  view.stagesRectTransform = rectOfObject(list);
  layout.stageList = rectOfObject(list);
  layout.stageColumn = group;
  auto& snap = list.addComponent<menu::StagesScrollSnap>();
  snap.view = view;
  snap.snapSpeed = 2.5f;

  // The stage button template: picture, name, (trophy, best), price tag, focus ring.
  ui::Button& stage = button(column.transform(), "StagePrototype", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(508.0f, 124.0f)),
                             {}, 0.0f, look::kCardRaised, look::kInk, kPanelSprite);
  stage.gameObject().addComponent<ui::LayoutElement>().preferredHeight = 124.0f;
  stage.colors.disabled = Color(0.55f, 0.55f, 0.6f, 1.0f);
  Transform& st = stage.transform();
  GameObject& picture = element(st, "Picture", Place::at(Vec2(0.0f, 0.5f), Vec2(10.0f, 0.0f), Vec2(180.0f, 102.0f), Vec2(0.0f, 0.5f)));
  picture.addComponent<ui::RawImage>().raycastTarget = false;
  label(st, "Name", {Vec2(0.0f, 0.5f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.5f), Vec2(204.0f, -4.0f), Vec2(-214.0f, 0.0f)}, "Stage",
        27.0f, look::kInk, TextAnchor::middleLeft, true)
      .raycastTarget = false;
  GameObject& best = element(st, "Best", {Vec2(0.0f, 0.0f), Vec2(1.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(204.0f, 4.0f), Vec2(-214.0f, 0.0f)});
  image(element(best.transform(), "Trophy", Place::at(Vec2(0.0f, 0.5f), Vec2(0.0f), Vec2(26.0f), Vec2(0.0f, 0.5f))), look::kGold,
        kCheckIcon)
      .raycastTarget = false;
  label(best.transform(), "HighScore", {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(19.0f, 0.0f), Vec2(-38.0f, 0.0f)}, "0", 22.0f,
        look::kMuted, TextAnchor::middleLeft)
      .raycastTarget = false;
  GameObject& tag = panel(st, "PriceTag", Place::at(Vec2(1.0f, 0.5f), Vec2(-12.0f, 0.0f), Vec2(128.0f, 46.0f), Vec2(1.0f, 0.5f)),
                          look::kGold, kPanelSprite);
  tag.getComponent<ui::Image>()->raycastTarget = false;
  GameObject& priceRow = element(tag.transform(), "Price", Place::fill());
  label(priceRow.transform(), "Text", Place::fill(), "$0", 24.0f, color::hex(0x241A06), TextAnchor::middleCenter, true)
      .raycastTarget = false;
  GameObject& ring = panel(st, "Focus", Place::fill(-4.0f), Color(1.0f, 0.8f, 0.22f, 0.9f), kPanelSprite);
  ring.getComponent<ui::Image>()->setFillCenter(false);
  ring.getComponent<ui::Image>()->raycastTarget = false;
  ring.setActive(false);
  auto& pulse = stage.gameObject().addComponent<velora::ContinuousSquashStretch>();
  pulse._minLocalScale = Vec3(0.97f);
  pulse._maxLocalScale = Vec3(1.03f);
  pulse.setEnabled(false);
  auto& prototype = stage.gameObject().addComponent<menu::StageButton>();

  auto& stagesView = root.addComponent<menu::StagesView>();
  stagesView.controller = controller;
  stagesView.stagePrototype = prototype;
  keys.stages = stagesView;

  // The showroom: one rectangle between the two extents, the car's picture filling it.
  GameObject& showroom = element(root.transform(), "Showroom", Place::fill());
  showroom.addComponent<ui::RectMask>(); // the stats panel waits beyond its right edge
  auto& showroomMove = showroom.addComponent<menu::MenuUITranslation>();
  showroomMove.content = rectOfObject(showroom);
  showroomMove.ignoreInSearch = false;
  layout.showroom = showroomMove;
  GameObject& carImage = element(showroom.transform(), "CarImage", Place::fill());
  auto& carPicture = carImage.addComponent<ui::RawImage>();
  carPicture.raycastTarget = false;
  layout.carImage = carPicture;
  GameObject& touch = element(showroom.transform(), "CarTouch", stretch(Vec2(0.0f), Vec2(1.0f), Vec2(0.0f, kStripHeight + 96.0f)));
  touch.addComponent<ui::Image>().setColor(Color(0.0f));
  touch.addComponent<velora::TouchInput>();
  auto& spin = touch.addComponent<menu::CarRotatePanel>();
  spin.car = *scene.car;
  spin.initialSpeed = 90.0f;
  spin.sensitivity = 0.6f;
  spin.rotateSpeed = 30.0f;

  // The thumbnail strip at the showroom's foot; it fades as the list rises.
  GameObject& stripFade = element(showroom.transform(), "StripArea",
                                  stretch(Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, 4.0f), Vec2(0.0f, 4.0f + kStripHeight)));
  stripFade.addComponent<ui::CanvasGroup>();
  auto& stripFading = stripFade.addComponent<menu::MenuUIFadingCanvasGroup>();
  stripFading.curve = Curve::linear(0.0f, 0.0f, 0.5f, 1.0f);
  stripFading.interactableThreshold = 0.5f;
  GameObject& strip = element(stripFade.transform(), "Strip", Place::fill());
  strip.addComponent<ui::Image>().setColor(Color(0.0f));
  strip.addComponent<ui::RectMask>();
  auto& stripGroup = strip.addComponent<ui::CanvasGroup>();
  stripGroup.alpha = 0.0f;
  auto& stripScroll = strip.addComponent<ui::ScrollRect>();
  stripScroll.vertical = false;
  strip.addComponent<menu::CarScrollView>();
  auto& stripSnap = strip.addComponent<menu::HorizontalScrollRectSnap>();
  stripSnap.minEffectVelocity = 120.0f;
  stripSnap.force = 400.0f;
  stripSnap.damping = 6.0f;
  GameObject& stripContent = element(strip.transform(), "Cars", Place::fill());
  stripScroll.content = rectOfObject(stripContent);
  layout.stripContent = rectOfObject(stripContent);
  ui::Button& thumb = button(stripContent.transform(), "Thumbnail", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(168.0f, 124.0f)), {}, 0.0f,
                             look::kCard, look::kInk, kPanelSprite);
  panel(thumb.transform(), "Back", Place::fill(4.0f), Color(1.0f, 1.0f, 1.0f, 0.05f), kPanelSprite)
      .getComponent<ui::Image>()
      ->raycastTarget = false;
  element(thumb.transform(), "Render", Place::fill(2.0f)).addComponent<ui::RawImage>().raycastTarget = false;
  GameObject& frame = panel(strip.transform(), "SelectionFrame", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(176.0f, 130.0f)),
                            look::kAccent, kPanelSmallSprite);
  frame.getComponent<ui::Image>()->setFillCenter(false);
  frame.getComponent<ui::Image>()->raycastTarget = false;

  // Colours and the buy button share the row above the strip.
  GameObject& colorRow = element(showroom.transform(), "ColorRow",
                                 stretch(Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, kStripHeight + 14.0f), Vec2(0.0f, kStripHeight + 88.0f)));
  colorRow.addComponent<ui::CanvasGroup>();
  auto& colorFade = colorRow.addComponent<menu::MenuUIFadingCanvasGroup>();
  colorFade.curve = Curve::linear(0.0f, 0.0f, 0.5f, 1.0f);
  colorFade.interactableThreshold = 0.5f;
  GameObject& colorSlide = element(colorRow.transform(), "ColorSlide", Place::fill());
  auto& colorMove = colorSlide.addComponent<menu::MenuUITranslation>();
  colorMove.ignoreInSearch = true; // the showroom moves it, not the list
  colorMove.content = rectOfObject(colorSlide);
  colorMove.maxSize = {Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f)};
  colorMove.minSize = {Vec2(0.0f), Vec2(1.0f), Vec2(-720.0f, 0.0f), Vec2(-720.0f, 0.0f)}; // off to the left
  colorMove.smoothLerpSpeed = 12.0f;
  GameObject& selector = element(colorSlide.transform(), "ColorSelector", Place::fill());
  auto& colors = selector.addComponent<menu::ColorSelector>();
  colors.buttonSize = 58.0f;

  ui::Button& buy = look::pillButton(colorRow.transform(), "BuyButton", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(250.0f, 66.0f)), "",
                                     28.0f, look::kCardRaised, look::kInk, kCoinIcon);
  GameObject& buyObject = buy.gameObject();
  buyObject.addComponent<ui::CanvasGroup>();
  auto& buyButton = buyObject.addComponent<menu::MenuCarPurchaseButton>();
  buyButton.button = buy;
  buyButton.rightAlignedPriceText = buy.transform().children().back()->gameObject().getComponent<ui::Text>();
  buyButton.coinIcon = buy.transform().children().front()->gameObject().getComponent<ui::Image>();
  buyButton.coloredText.emplace_back(buyButton.rightAlignedPriceText);
  buyButton.coloredGraphics.emplace_back(buyButton.coinIcon.get());
  GameObject& pressed = panel(buy.transform(), "Pressed", Place::fill(), Color(1.0f, 1.0f, 1.0f, 0.0f), kPanelSprite);
  pressed.getComponent<ui::Image>()->raycastTarget = false;
  buyButton.pressedOverlay = pressed.getComponent<ui::Image>();

  // The stats panel slides in from the right edge.
  GameObject& stats = panel(showroom.transform(), "Stats", stretch(Vec2(1.0f, 0.0f), Vec2(1.0f), Vec2(8.0f, kStripHeight + 96.0f),
                                                                   Vec2(228.0f, -8.0f)),
                            look::kCard, kPanelSprite);
  auto& statsMove = stats.addComponent<menu::MenuUITranslation>();
  statsMove.ignoreInSearch = true;
  statsMove.content = rectOfObject(stats);
  statsMove.minSize = menu::RectLayout::of(rectOfObject(stats));
  statsMove.maxSize = statsMove.minSize;
  statsMove.maxSize.offsetMin.x -= 236.0f;
  statsMove.maxSize.offsetMax.x -= 236.0f;
  statsMove.smoothLerpSpeed = 10.0f;
  auto& statsView = stats.addComponent<menu::CarStatsView>();
  statsView.carStatsTranslation = statsMove;
  Transform& sp = stats.transform();
  statsView.accelerationSlider = statBar(sp, "Acceleration", -28.0f, "Acceleration");
  statsView.topSpeedSlider = statBar(sp, "TopSpeed", -62.0f, "Top speed");
  statsView.handlingSlider = statBar(sp, "Handling", -96.0f, "Handling");
  statsView.steeringSpeed = statBar(sp, "Steering", -130.0f, "Steering");
  statsView.constantFriction = statBar(sp, "Grip", -164.0f, "Grip");
  statsView.linearFriction = statBar(sp, "SlideGrip", -198.0f, "Grip in a slide");
  statsView.squaredFriction = statBar(sp, "DeepGrip", -232.0f, "Grip sideways");
  GameObject& graphBox = panel(sp, "FrictionGraph", stretch(Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(12.0f, 10.0f), Vec2(-12.0f, 92.0f)),
                               Color(0.0f, 0.0f, 0.0f, 0.25f), kPanelSmallSprite);
  label(graphBox.transform(), "Caption", Place::at(Vec2(0.0f, 1.0f), Vec2(6.0f, -10.0f), Vec2(180.0f, 18.0f), Vec2(0.0f, 0.5f)),
        "Grip by slip angle", 12.0f, look::kMuted, TextAnchor::middleLeft);
  GameObject& plot = element(graphBox.transform(), "Plot", Place::fill(8.0f));
  auto& graph = plot.addComponent<menu::UIGraph>();
  graph._lineWidth = 3.0f;
  graph.lineColor = look::kAccent;
  auto& friction = stats.addComponent<menu::CarFrictionDisplay>();
  friction._graph = graph;
  friction._carController = scene.car->getComponent<velora::CarController>();
  statsView.hideButton = &look::iconButton(sp, "HideStats", Place::at(Vec2(0.0f, 1.0f), Vec2(-4.0f, 4.0f), Vec2(40.0f), Vec2(0.5f)),
                                           kArrowRightIcon, look::kCardRaised, look::kInk);
  statsView.expandButton = &look::pillButton(showroom.transform(), "StatsButton",
                                             Place::at(Vec2(1.0f, 1.0f), Vec2(-10.0f, -10.0f), Vec2(112.0f, 44.0f), Vec2(1.0f)),
                                             "Stats", 18.0f, look::kCardRaised, look::kInk, kArrowLeftIcon);

  // Effects of a purchase.
  GameObject& burst = element(canvas.transform(), "PurchaseBurst", Place::at(Vec2(0.5f, 0.6f), Vec2(0.0f), Vec2(40.0f)));
  auto& particles = burst.addComponent<ui::UIParticles>();
  particles.raycastTarget = false;
  controller._genericPurchaseParticles = particles;

  auto& carView = root.addComponent<menu::CarView>();
  carView._menuUIController = controller;
  carView._carSelectorScrollRect = stripScroll;
  carView._carCamera = *scene.camera;
  carView._carPodium = *scene.podium;
  carView._carObject = *scene.car;
  carView._carScrollCanvasGroup = stripGroup;
  carView._carSelectorImage = rectOfObject(frame);
  carView._mainCarImage = carPicture;
  carView.carPurchaseButton = buyButton;
  carView.carStatsView = statsView;
  carView._colorSelectorTranslation = colorMove;
  carView._colorSelector = colors;
  carView.smallCarSpacing = static_cast<int>(kThumbSpacing);
  carView.smallCarTextureSize = Vec2(336.0f, 248.0f);
  carView.largeCarTextureSize = Vec2(720.0f);
  controller._carView = carView;
  keys.cars = carView;

  // The top bar: coins, the title and the settings.
  GameObject& bar = panel(root.transform(), "TopBar", stretch(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(0.0f, -MenuLayout::kTopBar)),
                          Color(0.06f, 0.07f, 0.11f, 0.92f));
  GameObject& coinPill = panel(bar.transform(), "Coins", Place::at(Vec2(0.0f, 0.5f), Vec2(14.0f, 0.0f), Vec2(170.0f, 48.0f), Vec2(0.0f, 0.5f)),
                               look::kCardRaised, kPanelSprite);
  image(element(coinPill.transform(), "Coin", Place::at(Vec2(0.0f, 0.5f), Vec2(10.0f, 0.0f), Vec2(30.0f), Vec2(0.0f, 0.5f))), look::kGold,
        kCoinIcon)
      .raycastTarget = false;
  ui::Text& coinText = label(coinPill.transform(), "Amount", {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(22.0f, 0.0f), Vec2(-60.0f, 0.0f)},
                             "0", 26.0f, look::kGold, TextAnchor::middleLeft, true);
  auto& coins = coinText.gameObject().addComponent<velora::TextNumberLerp>();
  coins._text = coinText;
  coins.speed = 4.0f;
  carView._coinCounter = coins;
  stagesView.coinCounter = coins;
  label(bar.transform(), "Title", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(200.0f, 50.0f)), "VELORA", 34.0f, look::kInk,
        TextAnchor::middleCenter, true);
  look::iconButton(bar.transform(), "SettingsButton", Place::at(Vec2(1.0f, 0.5f), Vec2(-14.0f, 0.0f), Vec2(56.0f), Vec2(1.0f, 0.5f)),
                   kGearIcon, look::kCardRaised, look::kInk)
      .onClick.subscribe(controller, [c = Handle<menu::Controller>(controller)] {
        if (menu::Controller* m = c.get()) m->LoadSettings();
      });

  // Escape asks before the game ends.
  GameObject& question = element(canvas.transform(), "QuitQuestion", Place::fill());
  panel(question.transform(), "Dim", Place::fill(), look::kDim);
  GameObject& card = panel(question.transform(), "Card", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(400.0f, 250.0f)), look::kCard, kPanelSprite);
  label(card.transform(), "Title", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -60.0f), Vec2(360.0f, 50.0f)), "Leave Velora?", 34.0f,
        look::kInk, TextAnchor::middleCenter, true);
  label(card.transform(), "Note", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -104.0f), Vec2(360.0f, 30.0f)), "Your coins and cars are saved.",
        18.0f, look::kMuted);
  Handle<MenuKeys> k(keys);
  look::pillButton(card.transform(), "QuitButton", Place::at(Vec2(0.5f, 0.0f), Vec2(-90.0f, 56.0f), Vec2(160.0f, 60.0f)), "Quit", 24.0f,
                   look::kDanger, look::kInk)
      .onClick.subscribe(keys, [k] {
        if (MenuKeys* m = k.get()) m->Quit();
      });
  look::pillButton(card.transform(), "StayButton", Place::at(Vec2(0.5f, 0.0f), Vec2(90.0f, 56.0f), Vec2(160.0f, 60.0f)), "Stay", 24.0f,
                   look::kGo, look::kInk)
      .onClick.subscribe(keys, [k] {
        if (MenuKeys* m = k.get()) m->Stay();
      });
  question.setActive(false);
  keys.quitQuestion = question;
  root.setActive(true);
}

} // namespace

void registerMenuScene(SceneRegistry& registry) {
  registry.add("menu", build, "the main menu: the showroom, the stage list and the coins");
}

} // namespace content
