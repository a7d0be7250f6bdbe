// The settings screen's controls and presenter: the slider's events (and no drift
// on load), cycle buttons wrapping round, toggles, the text box, and what closing
// the screen stores and applies.
#include "app/SystemsFixture.h"
#include "content/Content.h"
#include "inventory/GameSettings.h"
#include "inventory/PlayerInventory.h"
#include "ui/SettingsCycleButton.h"
#include "ui/SettingsPresenter.h"
#include "ui/SettingsSlider.h"
#include "ui/SettingsTextBox.h"
#include "ui/SettingsToggleButton.h"
#include "ui/SettingsView.h"

#include "engine/core/Log.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/World.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Button.h"
#include "engine/ui/CycleButton.h"
#include "engine/ui/Elements.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;

// A slider and a text on one canvas, driven by a SettingsSlider on a separate holder. Members are
// built in declaration order, so the world has to stay first and the canvas ahead of the two
// elements parented to it.
struct SliderRig {
  testing_support::TestWorld world;
  engine::GameObject& canvas = engine::ui::createCanvas(world, "Canvas");
  engine::ui::Slider& slider = engine::ui::createElement(world, "S", canvas.transform()).addComponent<engine::ui::Slider>();
  engine::ui::Text& text = engine::ui::createElement(world, "T", canvas.transform()).addComponent<engine::ui::Text>();
  engine::GameObject& holder = world.createObject("Holder");
  SettingsSlider* control = nullptr;
  SliderRig(float scale) {
    // The holder is inactive while the control gets its slider, text and scale, so the control
    // first becomes active with all three in place.
    holder.setActive(false);
    control = &holder.addComponent<SettingsSlider>();
    control->slider = slider;
    control->valueText = text;
    control->valueScale = scale;
    holder.setActive(true);
  }
};

// With a scale of 10, a slider at 0.79 stands for 7.9: the int event carries 7, the float event
// 7.9, and the label shows the unrounded value.
TEST(SettingsSlider, RaisesTheScaledValueRoundedDownAsItsWholeNumber) {
  SliderRig rig(10.0f);
  std::vector<std::string> order;
  int whole = -1;
  float scaled = -1.0f;
  rig.control->onChange.subscribe(rig.holder, [&] { order.push_back("change"); });
  rig.control->onChangeInt.subscribe(rig.holder, [&](int v) { order.push_back("int"), whole = v; });
  rig.control->onChangeFloat.subscribe(rig.holder, [&](float v) { order.push_back("float"), scaled = v; });
  rig.slider.setValue(0.79f);
  EXPECT_EQ(whole, 7);
  EXPECT_NEAR(scaled, 7.9f, 1e-5f);
  // Pins the order of the events as well as their number: one change of the slider raises each of
  // them exactly once, the one without a value first.
  EXPECT_EQ(order, (std::vector<std::string>{"change", "int", "float"}));
  EXPECT_EQ(rig.text.text(), "7.9");
}

// The handler is attached before SetValue, so an event raised by loading would be counted. A
// setting that moved on load would creep down by one each time the screen was opened.
TEST(SettingsSlider, LoadingAStoredValueWritesNothingBack) {
  SliderRig rig(100.0f);
  int events = 0;
  rig.control->onChangeInt.subscribe(rig.holder, [&](int) { ++events; });
  rig.control->SetValue(53.0f); // 0.53 in the slider, which floors to 52 times 100
  EXPECT_EQ(events, 0);
  // Together with the 7.9 case above this fixes the rounding from both sides. 7.9 must still drop
  // to 7, but a product that float error leaves a hair under 53 must give 53, so neither a bare
  // floor nor rounding to nearest passes both tests.
  EXPECT_EQ(SettingsSlider::WholeValue(rig.control->ScaledValue()), 53);
}

// Three modes starting from the last: a click from 2 wraps to 0, the next goes to 1. SetValue
// moves the index silently; only clicks are heard.
TEST(SettingsCycleButton, StepsRoundItsModesAndNamesThemInLowerCase) {
  testing_support::TestWorld world;
  auto& button = world.createObject("Camera").addComponent<SettingsCycleButton>();
  button.cycleModes = {{"Normal"}, {"Far"}, {"Close"}};
  std::vector<std::pair<int, std::string>> heard;
  int index = -1;
  button.onChangeIndex.subscribe(button, [&](int i) { index = i; });
  // Pairs the name with the index the other handler stored last, so the expected pairs come out
  // only if the index event is raised before the name event on each click.
  button.onChangeName.subscribe(button, [&](const std::string& n) { heard.emplace_back(index, n); });
  button.SetValue(2);
  EXPECT_TRUE(heard.empty());
  button.OnClickCallback();
  EXPECT_EQ(button.index, 0);
  button.OnClickCallback();
  EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{0, "normal"}, {1, "far"}}));
  // A stored index beyond the modes shows the last one and goes on from itself.
  button.SetValue(7);
  EXPECT_EQ(button.CurrentSelected()->name, "Close");
  button.OnClickCallback();
  // The click counts from the stored 7, not from the shown mode 2: 8 % 3 is 2, whereas a step from
  // 2 would have wrapped to 0.
  EXPECT_EQ(button.index, 8 % 3);

  // The capture has to exist before the unknown state is set, or the warning would go by
  // unrecorded.
  engine::LogCapture log;
  // States are matched without regard to case, so FAR finds the mode named Far at index 1. An
  // unknown state keeps the index and logs a warning with the object's name.
  button.SetState("FAR");
  EXPECT_EQ(button.index, 1);
  button.SetState("sideways");
  EXPECT_EQ(button.index, 1);
  EXPECT_TRUE(log.contains("Could not set Camera to state 'sideways'", engine::LogLevel::warning));
}

TEST(SettingsToggleButton, AClickFlipsItAndTheKnobGlides) {
  testing_support::TestWorld world;
  engine::GameObject& canvas = engine::ui::createCanvas(world, "Canvas");
  auto& slider = engine::ui::createElement(world, "Knob", canvas.transform()).addComponent<engine::ui::Slider>();
  auto& toggle = world.createObject("Shadows").addComponent<SettingsToggleButton>();
  toggle.slider = slider;
  std::vector<bool> heard;
  toggle.onChange.subscribe(toggle, [&](bool on) { heard.push_back(on); });
  toggle.SetValue(true);
  EXPECT_TRUE(heard.empty());
  world.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f); // halfway each frame
  // The new state is reported within the click itself, with no frame run in between, while the
  // knob needs frames to follow.
  toggle.OnClickCallback();
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_FALSE(toggle.on());
}

// On the interface kit's widgets: the switch and the cycle button show the
// setting as loaded, and their taps and keys are the controls' clicks.
TEST(SettingsControls, TheKitsWidgetsShowAndChangeTheSetting) {
  testing_support::TestWorld world;
  engine::GameObject& canvas = engine::ui::createCanvas(world, "Canvas");
  engine::GameObject& holder = world.createObject("Holder");
  // Both controls sit on this one holder, which stays inactive until each has its widget and the
  // cycle has its modes.
  holder.setActive(false);
  auto& kitSwitch = engine::ui::createElement(world, "Switch", canvas.transform()).addComponent<engine::ui::Toggle>();
  auto& kitCycle = engine::ui::createElement(world, "Cycle", canvas.transform()).addComponent<engine::ui::CycleButton>();
  auto& toggle = holder.addComponent<SettingsToggleButton>();
  toggle.toggle = kitSwitch;
  auto& cycle = holder.addComponent<SettingsCycleButton>();
  cycle.cycleModes = {{"Normal"}, {"Far"}, {"Close"}};
  cycle.cycle = kitCycle;
  holder.setActive(true);
  std::vector<bool> flips;
  std::vector<int> steps;
  toggle.onChange.subscribe(toggle, [&](bool on) { flips.push_back(on); });
  cycle.onChangeIndex.subscribe(cycle, [&](int i) { steps.push_back(i); });

  toggle.setOn(true); // loaded: shown at once, nothing raised
  cycle.SetValue(1);
  EXPECT_TRUE(kitSwitch.isOn());
  EXPECT_EQ(kitCycle.index(), 1);
  // The widget's options are taken from the control's modes with their capitals kept, unlike the
  // lower-case names the change event carries.
  EXPECT_EQ(kitCycle.options, (std::vector<std::string>{"Normal", "Far", "Close"}));
  EXPECT_TRUE(flips.empty() && steps.empty());

  kitSwitch.setIsOn(false); // a tap on the switch
  // One entry only: the widget's change reaches the control once and does not echo back as a
  // second event.
  EXPECT_EQ(flips, std::vector<bool>{false});
  EXPECT_FALSE(toggle.on());
  kitCycle.step(1);  // a tap, or the right arrow
  kitCycle.step(-1); // the left arrow
  kitCycle.step(-1); // round to the last
  // Traced from the loaded index 1: forward to 2, back to 1, back to 0.
  EXPECT_EQ(steps, (std::vector<int>{2, 1, 0}));
  // From 0 a step back wraps to 2, the last of the three modes, and control and widget must agree
  // on it.
  kitCycle.step(-1);
  EXPECT_EQ(cycle.index, 2);
  EXPECT_EQ(kitCycle.index(), 2);
}

TEST(SettingsTextBox, KeepsOnlyTheAllowedCharacters) {
  testing_support::TestWorld world;
  engine::GameObject& canvas = engine::ui::createCanvas(world, "Canvas");
  auto& field = engine::ui::createElement(world, "Field", canvas.transform()).addComponent<engine::ui::InputField>();
  auto& box = world.createObject("Name").addComponent<SettingsTextBox>();
  box._inputField = field;
  box._allowedCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string heard;
  box.onValueChanged.subscribe(box, [&](const std::string& t) { heard = t; });
  world.frame(1.0f / 60.0f);
  field.setText("dr1ft; rm -rf /\xc3\xa9");
  // The semicolon, the spaces, the dash, the slash and both bytes of the accented letter are
  // dropped; the rest closes up in its old order.
  EXPECT_EQ(heard, "dr1ftrmrf");
  EXPECT_EQ(box.Value(), "dr1ftrmrf");
  // An empty set of allowed characters means no filter at all, not that everything is refused, so
  // the space survives.
  box._allowedCharacters.clear();
  EXPECT_EQ(box.Clean("any thing"), "any thing");
}

// The screen as it is built, over a stand-in scene: its switches show the stored
// settings, changes act at once, and closing it (Escape) stores the settings in
// the record and applies the graphics.
TEST(SettingsScreen, ClosingStoresTheSettingsAndAppliesTheGraphics) {
  testing_support::SystemsWorld systems;
  engine::World& world = systems.world();
  content::registerScenes(world.sceneRegistry());
  world.sceneRegistry().add("beneath", [](engine::World&) {});
  auto keys = std::make_unique<engine::ScriptedInput>();
  // The reference is taken before the pointer is moved into the world. The move changes the owner,
  // not the object's address, so the test can go on scripting keys through it.
  engine::ScriptedInput& input = *keys;
  world.setInputBackend(std::move(keys));
  auto& rendering = world.module<engine::Rendering>();
  ASSERT_TRUE(world.loadScene("beneath"));
  world.frame(1.0f / 60.0f);
  // Loaded on top of the empty scene rather than in its place, so the world still has a scene once
  // the settings screen closes.
  ASSERT_TRUE(world.loadScene("settings", engine::LoadMode::additive));
  world.frame(1.0f / 60.0f);
  auto* view = world.findObjectOfType<SettingsView>();
  ASSERT_NE(view, nullptr);
  GameSettings& settings = systems.system<GameSettings>();
  // Opened and looked at: the stored values are left as they were, and shown.
  EXPECT_EQ(settings.steeringSensitivity, 5);
  EXPECT_TRUE(view->shadowsOn->toggle->isOn());
  EXPECT_FALSE(view->invertedControls->toggle->isOn());
  EXPECT_TRUE(view->ghostsOn->toggle->isOn());
  view->shadowsOn->OnClickCallback();
  view->ghostsOn->OnClickCallback();
  view->minimalistGameUI->OnClickCallback();
  view->cameraMovementMode->OnClickCallback();
  view->renderScale->OnClickCallback(); // Auto -> 50 %
  view->steeringSensitivity->slider->setValue(8.0f);
  EXPECT_FALSE(settings.ShadowsOn);     // in memory at once
  EXPECT_FALSE(settings.ghostsOn);
  EXPECT_FALSE(settings.ShowExtraGameUI);
  EXPECT_EQ(settings.steeringSensitivity, 8);
  EXPECT_EQ(rendering.qualityLevel(), 1); // graphics wait for the screen to close

  // Keys are scripted by frame number: Escape goes down on the next frame and up on the one after,
  // both within the thirty frames run below.
  const long n = world.time().frameCount() + 1;
  input.keyDown(n, engine::Key::escape);
  input.keyUp(n + 1, engine::Key::escape);
  for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
  EXPECT_EQ(world.findObjectOfType<SettingsView>(), nullptr);
  // The level that was still 1 while the screen was open changes only now, along with the render
  // scale.
  EXPECT_EQ(rendering.qualityLevel(), 0);
  EXPECT_FALSE(rendering.autoRenderScale());
  EXPECT_FLOAT_EQ(rendering.renderScale(), 0.5f);
  PlayerInventory& p = systems.system<PlayerInventory>();
  // Each fallback given here differs from the value expected, so a setting that was never stored
  // fails the check instead of passing by its default.
  EXPECT_EQ(p.GetGameSetting<std::int32_t>("Shadows", 1), 0);
  EXPECT_FALSE(p.GetGameSetting<bool>("Ghosts", true));
  EXPECT_EQ(p.GetGameSetting<std::int32_t>("cameraMovementModeIndex", 0), 1);
  EXPECT_EQ(p.GetGameSetting<std::int32_t>("steeringSensitivity", 0), 8);
  EXPECT_FLOAT_EQ(p.GetGameSetting<float>("RenderScale", 0.0f), 0.5f);
  // After the restart the settings are asked for anew, not read through the earlier reference, so
  // the values have to come from the stored record.
  systems.restart();
  EXPECT_FALSE(systems.system<GameSettings>().ShadowsOn);
  EXPECT_FALSE(systems.system<GameSettings>().ghostsOn);
  EXPECT_FLOAT_EQ(systems.system<GameSettings>().RenderScale, 0.5f);
}

} // namespace
