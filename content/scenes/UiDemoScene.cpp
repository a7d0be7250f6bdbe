/*
 * Builds an interface demo: a card of controls and a card of displays over a 3D view with a sign,
 * plus a cube filmed into a texture. The scene builder registers the sprites, makes the cameras
 * and 3D objects, then adds one UiDemo component to the canvas. The two card builders store in it
 * the widgets it drives. From then on its update places the cards for the window's shape and
 * animates the ring and the sign, while the slider feeds its value into the texts.
 */
#include "content/scenes/UiDemoScene.h"

#include "content/ui/Sprites.h"
#include "content/ui/Theme.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/CycleButton.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Motion.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIParticles.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace content {
namespace {

using namespace engine;
using namespace engine::ui;
using UiImage = engine::ui::Image;

// Filled in piece by piece while the scene is built, so UiDemo checks a handle before using it.
struct UiDemoSettings {
  Handle<RectTransform> controls, displays;
  Handle<UiImage> ring;
  Handle<Text> ringLabel, numbers, counter, volume;
  Handle<GameObject> sign;
};

/// Runs the demo: lays the two cards out for the window's orientation and animates the displays.
class UiDemo : public WithSettings<Component, UiDemoSettings> {
public:
  int plays = 0;

  // Also called once by hand at the end of the scene's build, so it must work before the first
  // frame.
  void update() override {
    const InputState& in = world().input();
    // A square window counts as portrait.
    bool landscape = in.screenWidth > in.screenHeight;
    // In portrait the columns stand apart a little, and the world-space sign shrinks
    // into the gap between them, where it shows whole.
    const float gap = 0.045f;
    // The anchors are fractions of the screen. In landscape the cards take the left and right
    // halves. In portrait the controls reach from 0.545 to the top and the displays from the
    // bottom to 0.455, which leaves 9% of the height free for the sign.
    if (controls && displays) {
      controls->setAnchors(landscape ? Vec2(0, 0) : Vec2(0, 0.5f + gap), landscape ? Vec2(0.5f, 1) : Vec2(1, 1));
      displays->setAnchors(Vec2(landscape ? 0.5f : 0.0f, 0), landscape ? Vec2(1, 1) : Vec2(1, 0.5f - gap));
    }
    // The sign is 220 by 90 units, so 0.01 makes it 2.2 by 0.9 in the world and 0.0055 about 1.2
    // by 0.5.
    if (GameObject* s = sign.get()) s->transform().setLocalScale(Vec3(landscape ? 0.01f : 0.0055f));
    // A phase from 0 to 1 that restarts after 5 s. The remainder is taken in double before
    // narrowing to float, so the motion stays smooth however long the demo runs. The ring fills
    // from 0.25 towards 0.95 and jumps back; halfway through it stands at 0.6.
    float t = static_cast<float>(std::fmod(time().unscaledTime() * 0.2, 1.0));
    if (ring) ring->setFillAmount(0.25f + 0.7f * t);
    // The label reads the fill back from the ring, so the two agree. The cast drops the fraction:
    // a fill of 0.259 shows 25%.
    if (ringLabel && ring) ringLabel->setText(std::to_string(static_cast<int>(ring->fillAmount() * 100.0f)) + "%");
    // Swings 25 degrees to either side, one full swing in about 6.3 s (two pi).
    if (GameObject* s = sign.get())
      s->transform().setLocalEulerAngles(Vec3(0, 25.0f * std::sin(static_cast<float>(time().unscaledTime())), 0));
  }

  // Shows the slider's value beside it and a larger number in several formats. For 7.3 the larger
  // number is about 9011.85: the plain line gets it floored to 9011, while N0 and N1 receive it
  // with its fraction.
  void showValue(float value) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.1f", static_cast<double>(value));
    if (volume) volume->setText(shown);
    // Checked after the volume text is set, because numbers stays empty until buildDisplays has
    // run and the slider is wired before that.
    if (!numbers) return;
    NumberLocale locale = NumberLocale::fromEnvironment();
    double v = 1234.5 * value;
    numbers->setText("plain  " + formatNumber(std::floor(v), "", locale) + "\nN0     " + formatNumber(v, "N0", locale) +
                     "\nN1     " + formatNumber(v, "N1", locale) + " km");
  }
};

void buildControls(Build column, UiDemo& demo) {
  Build card = column.panel("Controls").width(500).place(Place::center).column().pad(20).fitHeight();
  Piece<Text> title = card.text("Velora interface", TextRole::title).height(40);
  // The demo has nowhere to go back to, so the back key just makes the title pop.
  card.focusScope()->onBack.subscribe(demo, [title] { title.motion().pop(1.25f); });

  Build plays = card.box("PlayRow").row().height(54);
  Piece<Button> play = plays.button("Play", kPlayIcon).grow();
  Piece<Text> counter = plays.text("plays: 0", TextRole::caption).width(84);
  demo.counter = counter.get();
  // Coins fly from the play button when it is pressed.
  auto& burst = Build(play.object(), card.theme()).box("Burst").free().object().addComponent<UIParticles>();
  burst.sprite = card.object().world().module<Interface>().findSprite(kCoinIcon);
  burst.burstCount = 24;
  // The count is kept in the component, so it outlives the single press. The burst is held by
  // reference; it sits on a child of the play button.
  play->onClick.subscribe(demo, [&demo, &burst, counter] {
    counter->setText("plays: " + std::to_string(++demo.plays));
    counter.motion().pop();
    burst.play();
  });
  card.button("Locked", kLockIcon, ButtonRole::secondary)->setInteractable(false);

  Build volume = card.box("VolumeRow").row().height(40);
  volume.text("Volume", TextRole::label, TextAnchor::middleLeft).width(84);
  Piece<Slider> slider = volume.slider(0, 10, 7.3f);
  demo.volume = volume.text("", TextRole::label, TextAnchor::middleRight).width(44).get();
  slider->onValueChanged.subscribe(demo, [&demo](float v) { demo.showValue(v); });

  card.toggle("Speed lines", true);
  Build camera = card.box("CameraRow").row().height(54);
  camera.text("Camera", TextRole::label, TextAnchor::middleLeft).width(84);
  camera.cycle({"Chase", "Close", "Far", "Bumper"}).grow();
  card.textField("Your name", 16);

  card.object().world().module<Interface>().focus(&play.get()); // the keys start here, and show it
}

void buildDisplays(Build column, UiDemo& demo, const RenderTexturePtr& cubeTexture) {
  const Theme& theme = column.theme();
  Build card = column.panel("Displays").width(500).place(Place::center).column().pad(20).fitHeight();

  Build top = card.box("NumbersRow").row().height(84);
  demo.numbers = top.text("", TextRole::body, TextAnchor::upperLeft).grow().get();
  // Numbers over a picture read by their outline and shadow.
  Build cube = top.box("RenderTexture").width(84);
  cube.object().addComponent<RawImage>().setTexture(cubeTexture);
  cube.text("x12", TextRole::hud);

  Build progress = card.box("ProgressRow").row(16).height(90);
  Build ring = progress.box("Ring").width(90);
  // The same ring picture twice: a full one in the field colour as the groove, then the coloured
  // one, added later so that it lies on top and can be filled partway.
  ring.image(kRingSprite, theme.colors.field).fill();
  Piece<UiImage> fill = ring.image(kRingSprite, theme.buttons.primary.fill).fill();
  fill->setType(ImageType::filled);
  fill->setFillMethod(FillMethod::radial360);
  fill->setFillOrigin(2);
  demo.ring = fill.get();
  demo.ringLabel = ring.text("0%", TextRole::heading).get();
  Build bars = progress.box("Bars").grow().column(6).align(TextAnchor::middleCenter);
  // A name too long for its place ends in an ellipsis, or shrinks to fit.
  const char* longName = "Toyota Sprinter Trueno AE86 GT-Apex Limited Edition";
  bars.text(longName, TextRole::label, TextAnchor::middleLeft).height(26);
  bars.text(longName, TextRole::heading, TextAnchor::middleLeft).height(26);
  Build bar = bars.panel("BarBack", PanelRole::field).height(16);
  Piece<UiImage> barFill = bar.image("", theme.colors.accent).fill();
  barFill->setType(ImageType::filled);
  barFill->setFillMethod(FillMethod::horizontal);
  // The fill has to stretch along the whole bar instead of keeping a picture's proportions.
  barFill->setPreserveAspect(false);
  barFill->setFillAmount(0.62f);

  Build icons = card.box("Icons").row(6).align(TextAnchor::middleCenter).height(44);
  // The coin keeps its own colours under a white tint, and the other icons take the ink colour.
  // One side is made a std::string so that the characters are compared and not the pointers.
  for (const char* icon : {kPauseIcon, kPlayIcon, kGearIcon, kArrowLeftIcon, kArrowRightIcon, kCoinIcon, kLockIcon, kCheckIcon})
    icons.image(icon, icon == std::string(kCoinIcon) ? color::white : theme.colors.ink).width(44);

  Build bottom = card.box("ListRow").row(16).height(124);
  Piece<ScrollRect> list = bottom.scrollList("Stages").grow();
  // Twelve buttons 34 high need at least 408 units in a row 124 high, so the list has something to
  // scroll.
  for (int i = 1; i <= 12; ++i) list.inside().button("Stage " + std::to_string(i), {}, ButtonRole::quiet).height(34);
  // A round mask over stripes, with a blurred card over its lower half.
  Build badge = bottom.box("Badge").width(150);
  Build avatar = badge.box("Avatar").size(110, 110).place(Place::top);
  // The mask takes its shape from the image on the same object. With showMaskGraphic off the
  // circle itself is not drawn and just cuts the stripes.
  avatar.object().addComponent<UiImage>().setSprite(avatar.object().world().module<Interface>().findSprite(kCircleSprite));
  avatar.object().addComponent<Mask>().showMaskGraphic = false;
  static const std::uint32_t colours[] = {0xE8505B, 0xF9D56E, 0x14B1AB, 0x3D8BFF, 0x9B5DE5, 0xF15BB5};
  // Centres run from -45 to 55 in steps of 20, the stripes' own width. Tilted by 25 degrees they
  // lie about 18 apart measured across, so neighbours overlap slightly and leave no gaps. Their
  // length of 160 keeps the ends outside the 110 circle.
  for (int i = 0; i < 6; ++i) {
    Build stripe = avatar.panel("Stripe", PanelRole::raised).size(20, 160).at(-45.0f + 20.0f * static_cast<float>(i), 0);
    stripe.object().getComponent<UiImage>()->setColor(color::hex(colours[i]));
    stripe.object().transform().setLocalEulerAngles(Vec3(0, 0, 25));
  }
  // A child of the badge and not of the avatar, so the round mask does not cut it. It is added
  // after the avatar because it has to lie over the stripes it blurs.
  Build frost = badge.panel("BlurCard", PanelRole::raised).size(150, 50).place(Place::bottom);
  // A material of its own, so the radius set here affects this one image.
  auto blur = std::make_shared<Material>(Shader::transparent);
  blur->name = "blurred backdrop";
  blur->setInt("Radius", 4);
  auto& frostImage = *frost.object().getComponent<UiImage>();
  frostImage.setMaterial(blur);
  frostImage.setColor(Color(0.8f, 0.85f, 1.0f, 0.9f));
  frost.text("blurred", TextRole::heading);
}

void build(World& world) {
  const Theme& theme = veloraTheme();
  Interface& ui = world.module<Interface>();
  // Needed before the cards are built, since they look up the coin and circle sprites by name.
  addInterfaceSprites(ui);

  GameObject& camObj = world.createObject("Main Camera");
  camObj.setTag("MainCamera");
  auto& cam = camObj.addComponent<Camera>();
  cam.clearFlags = ClearFlags::solidColor;
  cam.backgroundColor = theme.colors.background;

  // A spinning cube filmed into a render texture that a raw image shows.
  auto cubeTexture = std::make_shared<RenderTexture>(192, 192, 16);
  GameObject& filmObj = world.createObject("Cube Camera");
  auto& film = filmObj.addComponent<Camera>();
  film.targetTexture = cubeTexture;
  film.clearFlags = ClearFlags::solidColor;
  film.backgroundColor = color::hex(0x303A55);
  // Bit 8 matches the cube's layer 8 below, so this camera films the cube and nothing on other
  // layers. If the two numbers differ, the texture shows just the background colour.
  film.cullingMask = 1u << 8;
  // Four units behind the cube, which stays at the origin, with +z as forward.
  filmObj.transform().setPosition({0, 0, -4});
  GameObject& cube = world.createObject("Cube");
  cube.setLayer(8);
  cube.transform().setEulerAngles({25, 35, 0});
  MeshBuilder mb;
  mb.box(Vec3(0), Vec3(1.4f), color::hex(0xE8505B), color::hex(0xF9D56E));
  cube.addComponent<MeshFilter>().mesh = mb.build("cube");
  cube.addComponent<MeshRenderer>().setMaterial(makeMaterial(Shader::unlit));

  // A world-space sign in the 3D view (between the cards in landscape), depth-tested with the scene.
  GameObject& sign = world.createObject("WorldSign");
  sign.setLayer(kInterfaceLayer);
  sign.transform().setPosition({0, 0, 6});
  // A starting value: update replaces it with the scale for the window's orientation.
  sign.transform().setLocalScale(Vec3(0.01f));
  sign.addComponent<RectTransform>().setSizeDelta({220, 90});
  sign.addComponent<Canvas>().renderMode = RenderMode::worldSpace;
  Build signPanel = Build(sign, theme).panel("Panel", PanelRole::raised).fill();
  signPanel.object().getComponent<UiImage>()->setColor(theme.buttons.secondary.fill);
  signPanel.text("world space", TextRole::title);

  Build screen = Build::screen(world, theme, "DemoCanvas");
  // Has to exist before the card builders run, as they store widgets in it and subscribe their
  // callbacks with it.
  auto& demo = screen.object().addComponent<UiDemo>();
  demo.sign = sign;
  Build left = screen.box("ControlsColumn").fill();
  Build right = screen.box("DisplaysColumn").fill();
  demo.controls = left.rect();
  demo.displays = right.rect();
  buildControls(left, demo);
  buildDisplays(right, demo, cubeTexture);
  // Fills the texts for the first time. The slider was given its 7.3 before showValue was
  // subscribed, and the numbers text did not exist then. Keep this value equal to the slider's
  // start in buildControls.
  demo.showValue(7.3f);
  // The cards come in from either side.
  left.motion().slideFrom(Vec2(-600, 0), 0.25f);
  right.motion().slideFrom(Vec2(600, 0), 0.25f);
  // Sets the anchors, ring and sign now, so the first frame already fits the window. It comes last
  // because it needs the handles stored above.
  demo.update();
}

} // namespace

void registerUiDemoScene(SceneRegistry& registry) {
  registry.add("ui-demo", build, "interface demo: every widget, in portrait and landscape");
}

} // namespace content
