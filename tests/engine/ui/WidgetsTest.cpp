// Widgets driven by code and by the pointer: slider events, toggles, text fields.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_test {
namespace {

// Builds a slider with a fill rectangle and logs each value it reports; the tests below then check
// sliders, toggles and text fields. They set values from code or script input for coming frames,
// run those frames, and compare the logged events with the widget's state and graphics. Input must
// be queued before the frames that consume it. The handler captures this, so a copied fixture
// would still log into the original.
struct SliderFixture : UiFixture {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> events;
  Connection link;
  SliderFixture() {
    GameObject& root = canvas();
    // 400 units wide from x = 200 to 600, centred vertically.
    GameObject& go = panel(root.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 40});
    slider = &go.addComponent<Slider>();
    GameObject& f = createElement(world, "Fill", go.transform());
    fill = &rectOf(f);
    fill->stretch();
    slider->fillRect = *fill;
    link = slider->onValueChanged.connect([this](float v) { events.push_back(v); });
    frame();
  }
};

TEST(SliderTest, RaisesItsEventWheneverTheValueChangesAlsoFromCode) {
  SliderFixture f;
  // Widened first, since the later values would otherwise be clamped to the default maximum of 1.
  f.slider->setMaxValue(10.0f);
  f.slider->setValue(2.5f);
  f.slider->setValue(2.5f); // unchanged: no event
  f.slider->setValue(40.0f); // clamped to the range
  EXPECT_EQ(f.events, (std::vector<float>{2.5f, 10.0f}));
  f.slider->setWholeNumbers(true);
  f.slider->setValue(3.4f);
  EXPECT_EQ(f.events.back(), 3.0f);
  // Leaves three events logged but the value at 7, so lowering the maximum to 5 has something to
  // clamp.
  f.slider->setValueWithoutNotify(7.0f);
  EXPECT_EQ(f.events.size(), 3u);
  EXPECT_EQ(f.slider->value(), 7.0f);
  // A range that shrinks below the value moves it, and says so.
  f.slider->setMaxValue(5.0f);
  EXPECT_EQ(f.events.back(), 5.0f);
  f.frame();
  EXPECT_NEAR(f.fill->worldCorners()[2].x, 600.0f, 1e-3f) << "a full slider fills its width";
}

TEST(SliderTest, FollowsThePointer) {
  SliderFixture f;
  long n = f.nextFrame();
  f.input->touchDown(n, 0, {300, 300}); // a quarter of the way
  f.input->touchMove(n + 1, 0, {500, 300});
  f.input->touchUp(n + 2, 0);
  f.frame(3);
  // The press itself sets a value and the move sets another; the release adds none. Over the track
  // from 200 to 600, (300 - 200) / 400 = 0.25 and (500 - 200) / 400 = 0.75.
  ASSERT_EQ(f.events.size(), 2u);
  EXPECT_NEAR(f.events[0], 0.25f, 1e-4f);
  EXPECT_NEAR(f.events[1], 0.75f, 1e-4f);
  EXPECT_NEAR(f.fill->worldCorners()[2].x, 500.0f, 1e-3f);
}

TEST(ToggleTest, FlipsOnClickAndShowsItsMark) {
  UiFixture f;
  GameObject& root = f.canvas();
  GameObject& go = f.panel(root.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {60, 60});
  GameObject& mark = f.panel(go.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  // The mark covers the whole toggle and is drawn over it, so as a target it would be hit in the
  // toggle's place.
  mark.getComponent<engine::ui::Image>()->raycastTarget = false;
  auto& toggle = go.addComponent<Toggle>();
  toggle.graphic = mark.getComponent<engine::ui::Image>();
  std::vector<bool> seen;
  auto link = toggle.onValueChanged.connect([&](bool on) { seen.push_back(on); });
  // Fixes the starting state without logging it, so the tap must turn the toggle on and seen holds
  // only the two later changes.
  toggle.setIsOnWithoutNotify(false);
  f.frame();
  long n = f.nextFrame();
  f.input->touchDown(n, 0, {400, 300});
  f.input->touchUp(n + 1, 0);
  f.frame(2);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(mark.getComponent<engine::ui::Image>()->enabled());
  toggle.setIsOn(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(mark.getComponent<engine::ui::Image>()->enabled());
}

TEST(InputFieldTest, TypesUpToTheLimitDeletesAndSubmits) {
  UiFixture f;
  GameObject& root = f.canvas();
  GameObject& go = f.panel(root.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {300, 50});
  GameObject& label = createElement(f.world, "Text", go.transform());
  rectOf(label).stretch();
  auto& text = label.addComponent<engine::ui::Text>();
  text.raycastTarget = false;
  auto& field = go.addComponent<InputField>();
  field.textComponent = text;
  field.characterLimit = 5;
  std::vector<std::string> submitted;
  auto link = field.onSubmit.connect([&](const std::string& s) { submitted.push_back(s); });
  f.frame();
  long n = f.nextFrame();
  // Arrives before the tap has given the field focus, so none of it may show up in the result.
  f.input->at(n, [](InputState& s) { s.textInput = "no focus"; });
  f.input->touchDown(n + 1, 0, {400, 300});
  f.input->touchUp(n + 2, 0);
  // Without the tab, the limit of five keeps Z, o, ë, the thumb and the space; backspace then
  // removes that space.
  f.input->at(n + 3, [](InputState& s) { s.textInput = "Zoë\t👍 and more"; });
  f.input->keyDown(n + 4, Key::backspace);
  f.input->keyUp(n + 5, Key::backspace);
  f.input->keyDown(n + 6, Key::enter);
  // Runs frames n to n + 6, the last being the one with enter.
  f.frame(7);
  // Five characters (not bytes) typed, the tab dropped, the last one deleted.
  EXPECT_EQ(submitted, (std::vector<std::string>{"Zoë👍"}));
  EXPECT_EQ(text.text(), "Zoë👍");
  EXPECT_FALSE(field.isFocused()) << "enter gives up the focus";
}

} // namespace
} // namespace ui_test
