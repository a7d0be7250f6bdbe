#include "content/scenes/UiDemoScene.h"

#include "content/ui/Sprites.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Interface.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"

#include <cmath>
#include <string>

namespace content {
namespace {

using namespace engine;
using namespace engine::ui;
using UiImage = engine::ui::Image;
using UiText = engine::ui::Text;

const Color kBackground = color::hex(0x141A29);
const Color kPanel = color::hex(0x222B40);
const Color kField = color::hex(0x303A55);
const Color kAccent = color::hex(0x33B85C); // the play button
const Color kBlue = color::hex(0x3D8BFF);
const Color kInk = color::hex(0xF2F4F8);
const Color kMuted = color::hex(0x9AA4BC);

struct Builder {
  World& world;
  Interface& ui;

  GameObject& element(Transform& parent, const char* name, Vec2 position, Vec2 size) {
    GameObject& go = createElement(world, name, parent, size);
    rectOf(go).setAnchoredPosition(position);
    return go;
  }
  UiImage& image(GameObject& go, const char* sprite, const Color& c, ImageType type = ImageType::simple) {
    auto& img = go.addComponent<UiImage>();
    img.setSprite(sprite ? ui.findSprite(sprite) : nullptr);
    img.setType(type);
    img.setColor(c);
    return img;
  }
  UiText& text(Transform& parent, const std::string& s, float size, const Color& c, TextAnchor a,
               Vec2 position = Vec2(0.0f), Vec2 box = Vec2(0.0f), bool bold = false) {
    GameObject& go = createElement(world, "Text", parent, box);
    RectTransform& r = rectOf(go);
    if (box == Vec2(0.0f)) r.stretch();
    r.setAnchoredPosition(position);
    auto& t = go.addComponent<UiText>();
    t.setText(s);
    t.setFontSize(size);
    t.setColor(c);
    t.setAlignment(a);
    t.setBold(bold);
    t.raycastTarget = false;
    return t;
  }
  Button& button(Transform& parent, const char* name, const std::string& label, const char* icon, Vec2 position,
                 Vec2 size, const Color& c) {
    GameObject& go = element(parent, name, position, size);
    image(go, kPanelSmallSprite, c, ImageType::sliced);
    auto& b = go.addComponent<Button>();
    if (icon) {
      GameObject& ic = element(go.transform(), "Icon", Vec2(-size.x * 0.5f + size.y * 0.55f, 0), Vec2(size.y * 0.5f));
      image(ic, icon, kInk).raycastTarget = false;
    }
    text(go.transform(), label, size.y * 0.4f, kInk, TextAnchor::middleCenter, Vec2(icon ? size.y * 0.2f : 0.0f, 0),
         Vec2(0.0f), true);
    return b;
  }
};

struct UiDemoSettings {
  Handle<CanvasScaler> scaler;
  Handle<RectTransform> controls, displays;
  Handle<UiImage> ring, bar;
  Handle<UiText> ringLabel, numbers, counter;
  Handle<Slider> slider;
  Handle<GameObject> sign;
};

/// Runs the demo: lays the two columns out for the window's orientation and animates the displays.
class UiDemo : public WithSettings<Component, UiDemoSettings> {
public:
  int plays = 0;

  void update() override {
    const InputState& in = world().input();
    bool landscape = in.screenWidth > in.screenHeight;
    if (scaler) scaler->matchWidthOrHeight = landscape ? 1.0f : 0.0f;
    if (controls && displays) {
      controls->setAnchors(landscape ? Vec2(0, 0) : Vec2(0, 0.5f), landscape ? Vec2(0.5f, 1) : Vec2(1, 1));
      displays->setAnchors(Vec2(landscape ? 0.5f : 0.0f, 0), landscape ? Vec2(1, 1) : Vec2(1, 0.5f));
    }
    float t = static_cast<float>(std::fmod(time().unscaledTime() * 0.2, 1.0));
    if (ring) ring->setFillAmount(0.25f + 0.7f * t);
    if (ringLabel && ring) ringLabel->setText(std::to_string(static_cast<int>(ring->fillAmount() * 100.0f)) + "%");
    if (bar && slider) bar->setFillAmount(slider->normalizedValue());
    if (GameObject* s = sign.get())
      s->transform().setLocalEulerAngles(Vec3(0, 25.0f * std::sin(static_cast<float>(time().unscaledTime())), 0));
  }

  void showNumbers(float value) {
    if (!numbers) return;
    NumberLocale locale = NumberLocale::fromEnvironment();
    double v = 1234.5 * value;
    numbers->setText("plain  " + formatNumber(std::floor(v), "", locale) + "\nN0     " + formatNumber(v, "N0", locale) +
                     "\nN1     " + formatNumber(v, "N1", locale) + " km");
  }
};

void buildControls(Builder& b, Transform& column, UiDemo& demo, UIParticles& burst) {
  GameObject& box = b.element(column, "Controls", Vec2(0), Vec2(500, 440));
  b.image(box, kPanelSprite, kPanel, ImageType::sliced);
  Transform& t = box.transform();
  b.text(t, "Velora interface", 30, kInk, TextAnchor::middleCenter, Vec2(0, 185), Vec2(460, 44), true);

  Button& play = b.button(t, "PlayButton", "Play", kPlayIcon, Vec2(0, 115), Vec2(240, 64), kAccent);
  UiText& counter = b.text(t, "plays: 0", 16, kMuted, TextAnchor::middleLeft, Vec2(200, 115), Vec2(120, 30));
  demo.counter = counter;
  play.onClick.subscribe(demo, [&demo, &burst] {
    ++demo.plays;
    if (demo.counter) demo.counter->setText("plays: " + std::to_string(demo.plays));
    burst.play();
  });
  Button& locked = b.button(t, "LockedButton", "Locked", kLockIcon, Vec2(0, 42), Vec2(240, 52), kBlue);
  locked.setInteractable(false);

  // Slider: track, fill and handle.
  GameObject& s = b.element(t, "Slider", Vec2(0, -25), Vec2(360, 12));
  b.image(s, kPanelSmallSprite, kField, ImageType::sliced);
  auto& slider = s.addComponent<Slider>();
  slider.targetGraphic = nullptr;
  GameObject& fill = b.element(s.transform(), "Fill", Vec2(0), Vec2(0));
  rectOf(fill).stretch();
  b.image(fill, kPanelSmallSprite, kBlue, ImageType::sliced).raycastTarget = false;
  GameObject& area = b.element(s.transform(), "HandleArea", Vec2(0), Vec2(0));
  rectOf(area).stretch();
  GameObject& handle = b.element(area.transform(), "Handle", Vec2(0), Vec2(30, 30));
  b.image(handle, kCircleSprite, kInk);
  slider.fillRect = rectOf(fill);
  slider.handleRect = rectOf(handle);
  slider.targetGraphic = handle.getComponent<UiImage>();
  slider.setMinValue(0);
  slider.setMaxValue(10);
  demo.slider = slider;
  slider.onValueChanged.subscribe(demo, [&demo](float v) { demo.showNumbers(v); });
  slider.setValue(7.3f);

  // Toggle with a check mark and a label.
  GameObject& tg = b.element(t, "Toggle", Vec2(-150, -85), Vec2(44, 44));
  b.image(tg, kPanelSmallSprite, kField, ImageType::sliced);
  GameObject& mark = b.element(tg.transform(), "Check", Vec2(0), Vec2(34, 34));
  b.image(mark, kCheckIcon, kAccent).raycastTarget = false;
  auto& toggle = tg.addComponent<Toggle>();
  toggle.graphic = mark.getComponent<UiImage>();
  toggle.setIsOnWithoutNotify(true);
  b.text(t, "Speed lines", 20, kInk, TextAnchor::middleLeft, Vec2(50, -85), Vec2(340, 40));

  // Text field.
  GameObject& f = b.element(t, "NameField", Vec2(0, -160), Vec2(360, 52));
  b.image(f, kPanelSmallSprite, kField, ImageType::sliced);
  auto& field = f.addComponent<InputField>();
  UiText& value = b.text(f.transform(), "", 22, kInk, TextAnchor::middleLeft, Vec2(0), Vec2(330, 40));
  UiText& hint = b.text(f.transform(), "Your name", 22, kMuted, TextAnchor::middleLeft, Vec2(0), Vec2(330, 40));
  field.textComponent = value;
  field.placeholder = hint;
  field.characterLimit = 16;
}

void buildDisplays(Builder& b, Transform& column, UiDemo& demo, const RenderTexturePtr& cubeTexture) {
  GameObject& box = b.element(column, "Displays", Vec2(0), Vec2(500, 440));
  b.image(box, kPanelSprite, kPanel, ImageType::sliced);
  Transform& t = box.transform();

  UiText& numbers = b.text(t, "", 18, kInk, TextAnchor::upperLeft, Vec2(-60, 165), Vec2(340, 80));
  demo.numbers = numbers;
  GameObject& raw = b.element(t, "RenderTexture", Vec2(175, 165), Vec2(96, 96));
  raw.addComponent<RawImage>().setTexture(cubeTexture);

  // Progress: a radial ring and a horizontal bar.
  GameObject& ringBack = b.element(t, "RingBack", Vec2(-165, 45), Vec2(110, 110));
  b.image(ringBack, kRingSprite, kField);
  GameObject& ring = b.element(t, "Ring", Vec2(-165, 45), Vec2(110, 110));
  UiImage& ringImg = b.image(ring, kRingSprite, kAccent, ImageType::filled);
  ringImg.setFillMethod(FillMethod::radial360);
  ringImg.setFillOrigin(2);
  demo.ring = ringImg;
  demo.ringLabel = b.text(ring.transform(), "0%", 22, kInk, TextAnchor::middleCenter, Vec2(0), Vec2(0), true);
  GameObject& barBack = b.element(t, "BarBack", Vec2(80, 45), Vec2(240, 22));
  b.image(barBack, kPanelSmallSprite, kField, ImageType::sliced);
  GameObject& bar = b.element(t, "Bar", Vec2(80, 45), Vec2(240, 22));
  UiImage& barImg = b.image(bar, nullptr, kBlue, ImageType::filled);
  barImg.setFillMethod(FillMethod::horizontal);
  demo.bar = barImg;

  // A row of icons laid out by a horizontal group.
  GameObject& row = b.element(t, "Icons", Vec2(0, -30), Vec2(440, 56));
  auto& group = row.addComponent<HorizontalLayoutGroup>();
  group.spacing = 8;
  group.childAlignment = TextAnchor::middleCenter;
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = false;
  for (const char* icon : {kPauseIcon, kPlayIcon, kGearIcon, kArrowLeftIcon, kArrowRightIcon, kCoinIcon, kLockIcon, kCheckIcon}) {
    GameObject& ic = b.element(row.transform(), icon, Vec2(0), Vec2(44));
    b.image(ic, icon, icon == std::string(kCoinIcon) ? color::white : kInk).raycastTarget = false;
    auto& le = ic.addComponent<LayoutElement>();
    le.preferredWidth = le.preferredHeight = 44;
  }

  // A scroll list clipped by its viewport.
  GameObject& view = b.element(t, "List", Vec2(-105, -140), Vec2(250, 120));
  b.image(view, kPanelSmallSprite, kField, ImageType::sliced);
  view.addComponent<RectMask>();
  auto& scroll = view.addComponent<ScrollRect>();
  scroll.horizontal = false;
  GameObject& content = b.element(view.transform(), "Content", Vec2(0), Vec2(0));
  RectTransform& cr = rectOf(content);
  cr.setAnchors({0, 1}, {1, 1});
  cr.setPivot({0.5f, 1});
  auto& list = content.addComponent<VerticalLayoutGroup>();
  list.padding = {8, 8, 6, 6};
  list.spacing = 4;
  list.childForceExpandHeight = false;
  content.addComponent<ContentSizeFitter>().verticalFit = FitMode::preferredSize;
  for (int i = 1; i <= 12; ++i) {
    GameObject& item = b.element(content.transform(), "Item", Vec2(0), Vec2(0, 30));
    b.image(item, kPanelSmallSprite, i % 2 ? kPanel : color::hex(0x2A3550), ImageType::sliced);
    item.addComponent<LayoutElement>().preferredHeight = 30;
    b.text(item.transform(), "Stage " + std::to_string(i), 16, kInk, TextAnchor::middleLeft, Vec2(10, 0));
  }
  scroll.content = cr;

  // A round mask over stripes, with a blurred card over its lower half.
  GameObject& avatar = b.element(t, "Avatar", Vec2(150, -115), Vec2(110, 110));
  b.image(avatar, kCircleSprite, color::white);
  avatar.addComponent<Mask>().showMaskGraphic = false;
  for (int i = 0; i < 6; ++i) {
    GameObject& stripe = b.element(avatar.transform(), "Stripe", Vec2(-55.0f + 20.0f * static_cast<float>(i) + 10, 0),
                                   Vec2(20, 160));
    stripe.transform().setLocalEulerAngles(Vec3(0, 0, 25));
    static const std::uint32_t colours[] = {0xE8505B, 0xF9D56E, 0x14B1AB, 0x3D8BFF, 0x9B5DE5, 0xF15BB5};
    b.image(stripe, nullptr, color::hex(colours[i])).raycastTarget = false;
  }
  GameObject& card = b.element(t, "BlurCard", Vec2(150, -170), Vec2(180, 56));
  UiImage& cardImg = b.image(card, kPanelSmallSprite, Color(0.8f, 0.85f, 1.0f, 0.95f), ImageType::sliced);
  auto blur = std::make_shared<Material>(Shader::transparent);
  blur->name = "blurred backdrop";
  blur->setInt("Radius", 4);
  cardImg.setMaterial(blur);
  b.text(card.transform(), "blurred", 18, kInk, TextAnchor::middleCenter, Vec2(0), Vec2(0), true);
}

void build(World& world) {
  Interface& ui = world.module<Interface>();
  addInterfaceSprites(ui);
  Builder b{world, ui};

  GameObject& camObj = world.createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<Camera>();
  cam.clearFlags = ClearFlags::solidColor;
  cam.backgroundColor = kBackground;

  // A spinning cube filmed into a render texture that a raw image shows.
  auto cubeTexture = std::make_shared<RenderTexture>(192, 192, 16);
  GameObject& filmObj = world.createObject("Cube Camera");
  auto& film = filmObj.addComponent<Camera>();
  film.targetTexture = cubeTexture;
  film.clearFlags = ClearFlags::solidColor;
  film.backgroundColor = color::hex(0x303A55);
  film.cullingMask = 1u << 8;
  filmObj.transform().setPosition({0, 0, -4});
  GameObject& cube = world.createObject("Cube");
  cube.setLayer(8);
  cube.transform().setPosition({0, 0, 0});
  cube.transform().setEulerAngles({25, 35, 0});
  MeshBuilder mb;
  mb.box(Vec3(0), Vec3(1.4f), color::hex(0xE8505B), color::hex(0xF9D56E));
  cube.addComponent<MeshFilter>().mesh = mb.build("cube");
  cube.addComponent<MeshRenderer>().setMaterial(makeMaterial(Shader::unlit));

  // A world-space sign in the 3D view (between the columns in landscape), depth-tested with the scene.
  GameObject& sign = world.createObject("WorldSign");
  sign.setLayer(kInterfaceLayer);
  sign.transform().setPosition({0, 0, 6});
  sign.transform().setLocalScale(Vec3(0.01f));
  sign.addComponent<RectTransform>().setSizeDelta({220, 90});
  sign.addComponent<Canvas>().renderMode = RenderMode::worldSpace;
  GameObject& signPanel = createElement(world, "Panel", sign.transform());
  rectOf(signPanel).stretch();
  b.image(signPanel, kPanelSprite, kBlue, ImageType::sliced);
  b.text(signPanel.transform(), "world space", 26, kInk, TextAnchor::middleCenter, Vec2(0), Vec2(0), true);

  GameObject& canvas = createCanvas(world, "DemoCanvas", 0, Vec2(540, 960), 0.0f);
  auto& demo = canvas.addComponent<UiDemo>();
  demo.scaler = canvas.getComponent<CanvasScaler>();
  demo.sign = sign;
  GameObject& left = createElement(world, "ControlsColumn", canvas.transform());
  GameObject& right = createElement(world, "DisplaysColumn", canvas.transform());
  rectOf(left).stretch();
  rectOf(right).stretch();
  demo.controls = rectOf(left);
  demo.displays = rectOf(right);

  // Particles fly from the play button when it is pressed (drawn over both columns).
  GameObject& fx = createElement(world, "Burst", canvas.transform(), Vec2(10));
  auto& burst = fx.addComponent<UIParticles>();
  burst.sprite = ui.findSprite(kCoinIcon);
  burst.burstCount = 24;
  buildControls(b, left.transform(), demo, burst);
  buildDisplays(b, right.transform(), demo, cubeTexture);
  // The burst starts at the play button.
  fx.transform().setParent(&left.transform().child(0).find("PlayButton")->gameObject().transform(), false);
  if (demo.slider) demo.showNumbers(demo.slider->value());
  demo.update();
}

} // namespace

void registerUiDemoScene(SceneRegistry& registry) {
  registry.add("ui-demo", build, "interface demo: every widget, in portrait and landscape");
}

} // namespace content
