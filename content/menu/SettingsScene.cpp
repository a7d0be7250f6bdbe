#include "content/menu/SettingsScene.h"

#include "content/menu/SettingsKeys.h"
#include "content/ui/ScreenLook.h"
#include "content/ui/Sprites.h"
#include "ui/SettingsCycleButton.h"
#include "ui/SettingsPresenter.h"
#include "ui/SettingsSlider.h"
#include "ui/SettingsToggleButton.h"
#include "ui/SettingsView.h"

#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OrientationScaler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include <cmath>
#include <string>

namespace content {
namespace {

using namespace engine;
using namespace engine::ui::build;
using engine::ui::TextAnchor;

constexpr float kRowHeight = 62.0f;

struct Rows {
  Transform& list;
  SettingsKeys& keys;
  GameObject& Row(const char* name, const char* caption) {
    GameObject& row = panel(list, name, Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(480.0f, kRowHeight)), look::kCardRaised,
                            kPanelSmallSprite);
    row.addComponent<ui::LayoutElement>().preferredHeight = kRowHeight;
    row.getComponent<ui::Image>()->raycastTarget = false;
    label(row.transform(), "Caption", {Vec2(0.0f), Vec2(0.55f, 1.0f), Vec2(0.5f), Vec2(10.0f, 0.0f), Vec2(-20.0f, 0.0f)}, caption,
          21.0f, look::kInk, TextAnchor::middleLeft);
    GameObject& ring = panel(row.transform(), "Focus", Place::fill(-3.0f), look::kAccent, kPanelSmallSprite);
    ring.getComponent<ui::Image>()->setFillCenter(false);
    ring.getComponent<ui::Image>()->raycastTarget = false;
    ring.setActive(false);
    keys.rows.push_back({ring, {}});
    return row;
  }
};

ui::Slider& sliderIn(Transform& parent, float min, float max, bool whole) {
  GameObject& s = panel(parent, "Slider", Place::at(Vec2(1.0f, 0.5f), Vec2(-92.0f, 0.0f), Vec2(140.0f, 12.0f), Vec2(1.0f, 0.5f)),
                        Color(1.0f, 1.0f, 1.0f, 0.15f), kPanelSmallSprite);
  auto& slider = s.addComponent<ui::Slider>();
  GameObject& fill = panel(s.transform(), "Fill", Place::fill(), look::kAccent, kPanelSmallSprite);
  fill.getComponent<ui::Image>()->raycastTarget = false;
  GameObject& area = element(s.transform(), "HandleArea", Place::fill());
  GameObject& handle = panel(area.transform(), "Handle", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(26.0f)), look::kInk, kCircleSprite);
  slider.fillRect = ui::rectOf(fill);
  slider.handleRect = ui::rectOf(handle);
  slider.targetGraphic = handle.getComponent<ui::Image>();
  slider.setMinValue(min);
  slider.setMaxValue(max);
  slider.setWholeNumbers(whole);
  return slider;
}

velora::SettingsSlider& settingsSlider(Rows& rows, const char* name, const char* caption, float min, float max, bool whole,
                                       float scale, std::function<std::string(float)> format) {
  GameObject& row = rows.Row(name, caption);
  ui::Slider& slider = sliderIn(row.transform(), min, max, whole);
  auto& control = row.addComponent<velora::SettingsSlider>();
  control.slider = slider;
  control.valueScale = scale;
  control.valueFormat = std::move(format);
  control.valueText = label(row.transform(), "Value", Place::at(Vec2(1.0f, 0.5f), Vec2(-10.0f, 0.0f), Vec2(56.0f, 30.0f), Vec2(1.0f, 0.5f)),
                            "", 20.0f, look::kMuted, TextAnchor::middleRight, true);
  const float step = whole ? 1.0f : (max - min) / 10.0f;
  Handle<ui::Slider> h(slider);
  rows.keys.rows.back().change = [h, step](int d) {
    if (ui::Slider* s = h.get()) s->setValue(s->value() + static_cast<float>(d) * step);
  };
  return control;
}

velora::SettingsToggleButton& toggle(Rows& rows, const char* name, const char* caption) {
  GameObject& row = rows.Row(name, caption);
  ui::Button& face = button(row.transform(), "Switch", Place::at(Vec2(1.0f, 0.5f), Vec2(-12.0f, 0.0f), Vec2(84.0f, 40.0f), Vec2(1.0f, 0.5f)),
                            {}, 0.0f, Color(1.0f, 1.0f, 1.0f, 0.15f), look::kInk, kPanelSprite);
  auto& knobSlider = face.gameObject().addComponent<ui::Slider>();
  knobSlider.setInteractable(false); // the click flips it; the knob only shows the state
  GameObject& area = element(face.transform(), "HandleArea", {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(-40.0f, 0.0f)});
  GameObject& knob = panel(area.transform(), "Knob", Place::at(Vec2(0.5f), Vec2(0.0f), Vec2(28.0f)), look::kInk, kCircleSprite);
  knob.getComponent<ui::Image>()->raycastTarget = false;
  knobSlider.handleRect = ui::rectOf(knob);
  auto& control = row.addComponent<velora::SettingsToggleButton>();
  control.slider = knobSlider;
  Handle<velora::SettingsToggleButton> h(control);
  Handle<ui::Image> faceImage(face.gameObject().getComponent<ui::Image>());
  face.onClick.subscribe(control, [h] {
    if (auto* t = h.get()) t->OnClickCallback();
  });
  // The face turns orange while on.
  control.onChange.subscribe(control, [faceImage](bool on) {
    if (ui::Image* f = faceImage.get()) f->setColor(on ? look::kAccent : Color(1.0f, 1.0f, 1.0f, 0.15f));
  });
  rows.keys.rows.back().change = [h](int) {
    if (auto* t = h.get()) t->OnClickCallback();
  };
  return control;
}

velora::SettingsCycleButton& cycle(Rows& rows, const char* name, const char* caption, std::vector<velora::CycleMode> modes) {
  GameObject& row = rows.Row(name, caption);
  ui::Button& face = button(row.transform(), "Cycle", Place::at(Vec2(1.0f, 0.5f), Vec2(-10.0f, 0.0f), Vec2(190.0f, 44.0f), Vec2(1.0f, 0.5f)),
                            {}, 0.0f, look::kCard, look::kInk, kPanelSprite);
  auto& control = row.addComponent<velora::SettingsCycleButton>();
  control.cycleModes = std::move(modes);
  control.buttonFacade = face.gameObject().getComponent<ui::Image>();
  control.facadeText = label(face.transform(), "Label", Place::fill(6.0f), "", 20.0f, look::kInk, TextAnchor::middleCenter, true);
  Handle<velora::SettingsCycleButton> h(control);
  face.onClick.subscribe(control, [h] {
    if (auto* c = h.get()) c->OnClickCallback();
  });
  rows.keys.rows.back().change = [h](int d) {
    auto* c = h.get();
    if (!c || c->cycleModes.empty()) return;
    if (d > 0) c->OnClickCallback();
    else {
      // Back one: as many steps forward as there are modes, less one.
      for (std::size_t i = 1; i < c->cycleModes.size(); ++i) c->OnClickCallback();
    }
  };
  return control;
}

std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; }

void build(World& world) {
  addInterfaceSprites(world.module<ui::Interface>());
  GameObject& canvas = ui::createCanvas(world, "SettingsUI", 40, Vec2(540.0f, 960.0f), 0.0f);
  canvas.addComponent<ui::OrientationScaler>();
  GameObject& root = element(canvas.transform(), "Settings", Place::fill());
  root.setActive(false);
  panel(root.transform(), "Dim", Place::fill(), Color(0.03f, 0.04f, 0.07f, 0.97f));
  auto& presenter = root.addComponent<velora::SettingsPresenter>();
  auto& view = root.addComponent<velora::SettingsView>();
  view.presenter = presenter;
  auto& keys = root.addComponent<SettingsKeys>();
  keys.presenter = presenter;

  GameObject& page = element(root.transform(), "Page", {Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(520.0f, 0.0f)});
  label(page.transform(), "Title", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -44.0f), Vec2(300.0f, 56.0f)), "SETTINGS", 40.0f, look::kInk,
        TextAnchor::middleCenter, true);
  Handle<velora::SettingsPresenter> p(presenter);
  look::iconButton(page.transform(), "BackButton", Place::at(Vec2(0.0f, 1.0f), Vec2(14.0f, -16.0f), Vec2(56.0f), Vec2(0.0f, 1.0f)),
                   kArrowLeftIcon, look::kCardRaised, look::kInk)
      .onClick.subscribe(presenter, [p] {
        if (auto* q = p.get()) q->QuitSettings();
      });

  GameObject& list = element(page.transform(), "Rows", {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f, -4.0f), Vec2(0.0f, -176.0f)});
  list.addComponent<ui::Image>().setColor(Color(0.0f));
  list.addComponent<ui::RectMask>();
  auto& scroll = list.addComponent<ui::ScrollRect>();
  scroll.horizontal = false;
  GameObject& column = element(list.transform(), "Column", Place::fill());
  auto& columnRect = ui::rectOf(column);
  columnRect.setAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
  columnRect.setPivot(Vec2(0.5f, 1.0f));
  columnRect.setAnchoredPosition(Vec2(0.0f));
  auto& group = column.addComponent<ui::VerticalLayoutGroup>();
  group.padding = {16.0f, 16.0f, 6.0f, 20.0f};
  group.spacing = 8.0f;
  group.childForceExpandHeight = false;
  column.addComponent<ui::ContentSizeFitter>().verticalFit = ui::FitMode::preferredSize;
  scroll.content = columnRect;

  Rows rows{column.transform(), keys};
  const Vec4 plain = look::kCard, warm = Color(0.55f, 0.3f, 0.1f, 1.0f);
  view.musicVolume = settingsSlider(rows, "MusicVolume", "Music", 0.0f, 1.0f, false, 1.0f, percent);
  view.effectsVolume = settingsSlider(rows, "EffectsVolume", "Sound effects", 0.0f, 1.0f, false, 1.0f, percent);
  view.controlMode = cycle(rows, "ControlMode", "Steering", {{"Centred", plain}, {"Follow finger", warm}});
  view.steeringSensitivity = settingsSlider(rows, "SteeringSensitivity", "Sensitivity", 1.0f, 10.0f, true, 1.0f,
                                            [](float v) { return std::to_string(static_cast<int>(std::lround(v))); });
  view.invertedControls = toggle(rows, "InvertedControls", "Invert steering");
  view.steeringFeedback = toggle(rows, "SteeringFeedback", "Steering bar");
  view.cameraPosition = cycle(rows, "CameraPosition", "Camera", {{"Normal", plain}, {"Far", plain}, {"Close", warm}});
  view.cameraMovementMode = cycle(rows, "CameraMovementMode", "Camera movement", {{"Swinging", plain}, {"Steady", plain}});
  view.minimalistGameUI = toggle(rows, "MinimalistGameUI", "Minimal HUD");
  view.postProcessingQuality = cycle(rows, "PostProcessing", "Effects", {{"Off", plain}, {"On", warm}});
  view.shadowsOn = toggle(rows, "Shadows", "Shadows");
  view.renderScale = cycle(rows, "RenderScale", "Render scale", {{"Auto", plain}, {"50%", plain}, {"75%", plain}, {"100%", warm}});

  view.version = label(page.transform(), "Version", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 34.0f), Vec2(400.0f, 30.0f)), "", 18.0f,
                       look::kMuted);
  label(page.transform(), "Hint", Place::at(Vec2(0.5f, 1.0f), Vec2(0.0f, -96.0f), Vec2(480.0f, 40.0f)),
        "Changes apply at once; graphics when you go back.", 16.0f, look::kMuted);
  root.setActive(true);
}

} // namespace

void registerSettingsScene(SceneRegistry& registry) {
  registry.add("settings", build, "the settings screen, over the scene that opened it");
}

} // namespace content
