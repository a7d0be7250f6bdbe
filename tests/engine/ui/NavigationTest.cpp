// Keys and a gamepad walk a screen built with the kit: arrows and the D-pad by
// direction, Tab in reading order, Enter and A press, Escape and B go back.
#include "UiFixture.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/CycleButton.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <string>

namespace ui_test {
namespace {

/// A small screen: two rows of two buttons, a slider and a cycle button, in a column.
struct SmallScreen : UiFixture {
  Theme theme;
  Button *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  Slider* slider = nullptr;
  CycleButton* cycle = nullptr;
  // First letter of each clicked button's object name, in click order, so comparing with "A" also
  // shows that nothing else was pressed and that A was pressed once.
  std::string pressed;
  int backs = 0;

  // Leaving withBack false leaves onBack without a subscriber, which the Escape test needs. The
  // closing frame() lays the screen out before a test sends its first key. At 540 x 960 one canvas
  // unit is one pixel.
  explicit SmallScreen(bool withBack = true) : UiFixture(540, 960) {
    Build screen = Build::screen(world, theme, "Menu");
    Build card = screen.box("Card").size(400, 500).column();
    Build top = card.box("Top").row().height(60);
    a = &top.button("A").grow().get();
    b = &top.button("B").grow().get();
    Build bottom = card.box("Bottom").row().height(60);
    c = &bottom.button("C").grow().get();
    d = &bottom.button("D").grow().get();
    // Starts at 5, and a sideways key moves it by 1: two rights and a left end on 6.
    slider = &card.slider(0, 10, 5, true).get();
    cycle = &card.cycle({"Near", "Far", "Chase"}).get();
    // The lambdas capture this, so the screen must stay at its address while its buttons can still
    // be clicked.
    for (Button* button : {a, b, c, d})
      button->onClick.subscribe(button->gameObject(), [this, button] { pressed += button->gameObject().name()[0]; });
    if (withBack) screen.focusScope()->onBack.subscribe(screen.object(), [this] { ++backs; });
    frame();
  }
  // Presses on the next frame and releases on the one after, then runs both frames, so the key is
  // up again on return and the next call counts as a new press.
  void key(Key k) {
    long n = nextFrame();
    input->keyDown(n, k);
    input->keyUp(n + 1, k);
    frame(2);
  }
  void pad(GamepadButton g) {
    long n = nextFrame();
    input->gamepadButtonDown(n, g);
    input->gamepadButtonUp(n + 1, g);
    frame(2);
  }
  // Null while nothing has the focus, as on a screen that is not navigable.
  Selectable* focused() const { return ui.focused(); }
};

TEST(NavigationTest, KeysWalkTheScreenByDirectionAndInReadingOrder) {
  SmallScreen s;
  EXPECT_TRUE(s.world.input().navigationActive) << "a navigable screen takes the keys";
  EXPECT_FALSE(s.ui.focusRingShown());
  // The first key only shows where the focus is: the first element in reading order.
  s.key(Key::down);
  EXPECT_EQ(s.focused(), s.a);
  EXPECT_TRUE(s.ui.focusRingShown());
  // Each step starts from where the one before left the focus, so the order matters: inserting or
  // dropping a row changes what the later ones should expect.
  struct Step {
    Key key;
    Selectable* to;
  } steps[] = {
      {Key::down, s.c},     {Key::right, s.d}, {Key::up, s.b},         {Key::up, s.b}, // nothing above: stays
      {Key::down, s.d},     {Key::down, s.slider}, {Key::down, s.cycle}, {Key::tab, s.a}, // Tab wraps round
      {Key::tab, s.b},
  };
  for (const Step& step : steps) {
    s.key(step.key);
    EXPECT_EQ(s.focused(), step.to) << "after key " << static_cast<int>(step.key);
  }
  // Shift+Tab goes back.
  long n = s.nextFrame();
  // Shift goes down before Tab and comes up after it, so Tab is seen with Shift held. key() sends
  // a single key and cannot do this.
  s.input->keyDown(n, Key::shift);
  s.input->keyDown(n, Key::tab);
  s.input->keyUp(n + 1, Key::tab);
  s.input->keyUp(n + 1, Key::shift);
  s.frame(2);
  EXPECT_EQ(s.focused(), s.a);
  // Enter presses what has the focus.
  s.key(Key::enter);
  EXPECT_EQ(s.pressed, "A");
}

TEST(NavigationTest, ASliderAndACycleButtonTakeTheSidewaysKeys) {
  SmallScreen s;
  // Focus given from code counts at once: the first right already changes the value instead of
  // only showing the ring.
  s.ui.focus(s.slider);
  s.key(Key::right);
  s.key(Key::right);
  EXPECT_EQ(s.slider->value(), 7.0f);
  s.key(Key::left);
  EXPECT_EQ(s.slider->value(), 6.0f);
  EXPECT_EQ(s.focused(), s.slider) << "the focus stays on the slider";
  s.key(Key::down);
  EXPECT_EQ(s.focused(), s.cycle);
  s.key(Key::left); // back round from the first option
  // Left from index 0 wraps to 2, the last of three options; Enter then steps forward and wraps to
  // 0.
  EXPECT_EQ(s.cycle->index(), 2);
  s.key(Key::enter);
  EXPECT_EQ(s.cycle->index(), 0);
}

TEST(NavigationTest, AGamepadWalksPressesAndGoesBack) {
  SmallScreen s;
  s.pad(GamepadButton::dpadDown); // shows the focus
  s.pad(GamepadButton::dpadRight);
  s.pad(GamepadButton::dpadDown);
  // The first press shows the focus on A, right goes to B and down to D.
  EXPECT_EQ(s.focused(), s.d);
  s.pad(GamepadButton::south);
  EXPECT_EQ(s.pressed, "D");
  s.pad(GamepadButton::east);
  EXPECT_EQ(s.backs, 1);
}

TEST(NavigationTest, EscapeGoesBackInsteadOfPausingWhenTheScreenListens) {
  struct Case {
    bool listens;
    Key key;
    bool pauses; // pauseRequested seen after the interface had the frame
    int backs;
  } cases[] = {
      {true, Key::escape, false, 1}, // the screen's
      {false, Key::escape, true, 0}, // nobody listens: the pause toggle's
      {true, Key::p, true, 0},       // P always pauses
  };
  for (const Case& c : cases) {
    // A new screen for each case, so backs starts at 0 and no key is still held from the case
    // before.
    SmallScreen s(c.listens);
    bool paused = false;
    long n = s.nextFrame();
    s.input->keyDown(n, c.key);
    s.frame();
    // Read straight after the single frame that saw the press; the key is never released here.
    paused = s.world.input().pauseRequested;
    EXPECT_EQ(paused, c.pauses) << static_cast<int>(c.key) << (c.listens ? " listened to" : "");
    EXPECT_EQ(s.backs, c.backs);
  }
}

TEST(NavigationTest, APointerHidesTheRingAndMovesTheFocusToWhatItPressed) {
  SmallScreen s;
  s.key(Key::down);
  ASSERT_TRUE(s.ui.focusRingShown());
  auto corners = rectOf(s.d->gameObject()).worldCorners();
  // Corners 0 and 2 are opposite, bottom-left and top-right, so half their sum is the centre.
  Vec2 centre = (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
  long n = s.nextFrame();
  s.input->touchDown(n, 0, centre);
  s.input->touchUp(n + 1, 0);
  s.frame(2);
  EXPECT_FALSE(s.ui.focusRingShown());
  EXPECT_EQ(s.pressed, "D");
  // The next key shows the focus where the finger left it.
  s.key(Key::up);
  // Up from D would lead to B, so still being on D proves that this key only brought the ring
  // back.
  EXPECT_EQ(s.focused(), s.d);
  EXPECT_TRUE(s.ui.focusRingShown());
}

TEST(NavigationTest, TheTopmostScreenHoldsTheFocusUntilItGoes) {
  SmallScreen s;
  s.key(Key::down);
  s.key(Key::right);
  // B is not the first element, so returning to it later shows that the focus was remembered
  // rather than reset to A.
  ASSERT_EQ(s.focused(), s.b);
  ScreenOptions over;
  over.sortingOrder = 5;
  Build overlay = Build::screen(s.world, s.theme, "Overlay", over);
  Button& ok = overlay.button("OK").size(200, 60).get();
  s.frame();
  EXPECT_EQ(s.focused(), &ok) << "the overlay takes the focus, the ring still showing";
  s.key(Key::down);
  s.key(Key::left);
  EXPECT_EQ(s.focused(), &ok) << "nothing under the overlay is reachable";
  // Switches off the whole screen, not just the content area that object() gives for the overlay
  // itself.
  overlay.wholeScreen().object().setActive(false);
  s.frame();
  EXPECT_EQ(s.focused(), s.b) << "back where it was";
}

TEST(NavigationTest, WithoutANavigableScreenTheKeysSteer) {
  UiFixture f(540, 960);
  Theme theme;
  ScreenOptions hud;
  hud.navigable = false;
  Build screen = Build::screen(f.world, theme, "HUD", hud);
  screen.iconButton("pause").size(60, 60).place(Place::topRight);
  long n = f.nextFrame();
  // No release is queued, so the key is still held when the pause screen appears below.
  f.input->keyDown(n, Key::left);
  f.frame(3);
  EXPECT_FALSE(f.world.input().navigationActive);
  EXPECT_EQ(f.ui.focused(), nullptr);
  EXPECT_TRUE(f.input->virtualFinger().down()) << "the left key steers";

  // The pause screen appears: the held key lets go of the steering and walks it.
  Build pause = Build::screen(f.world, theme, "Pause", ScreenOptions{.sortingOrder = 2});
  pause.button("Resume").size(200, 60);
  // Only the state after 30 frames is checked, not how soon the steering finger lets go.
  f.frame(30);
  EXPECT_TRUE(f.world.input().navigationActive);
  EXPECT_FALSE(f.input->virtualFinger().down());
}

TEST(NavigationTest, MovingThroughAListScrollsTheFocusIntoView) {
  UiFixture f(540, 960);
  Theme theme;
  Build screen = Build::screen(f.world, theme, "Stages");
  Piece<ScrollRect> list = screen.scrollList("List").size(300, 200);
  Button* last = nullptr;
  // Twelve buttons of 40 units need at least 480, more than the 200 units in view, so the last one
  // starts out of sight.
  for (int i = 0; i < 12; ++i) last = &list.inside().button("Stage " + std::to_string(i)).height(40).get();
  f.frame();
  // Compares heights only, with half a pixel of slack for rounding; an item cut off at the top or
  // bottom counts as not visible.
  auto visible = [&](Button& item) {
    auto v = list.rect().worldCorners(), r = rectOf(item.gameObject()).worldCorners();
    return r[0].y >= v[0].y - 0.5f && r[2].y <= v[2].y + 0.5f;
  };
  ASSERT_FALSE(visible(*last));
  // One press shows the focus on Stage 0, eleven more reach Stage 11, and the thirteenth finds
  // nothing below and stays.
  for (int i = 0; i < 13; ++i) {
    long n = f.nextFrame();
    f.input->keyDown(n, Key::down);
    f.input->keyUp(n + 1, Key::down);
    f.frame(2);
  }
  ASSERT_EQ(f.ui.focused(), last);
  f.frame();
  EXPECT_TRUE(visible(*last)) << "the list scrolled to its last item";
}

} // namespace
} // namespace ui_test
