// SDL's events as the window hands them to the input back end, without a window:
// touches seen once (SDL's mouse copies dropped), mouse presence, gamepads and
// their dead zone, pause requests and typed text.
#include "engine/platform/SdlInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace engine;

namespace {

// Feeds hand-made SDL events to an SdlInput and checks the InputState that comes out, one frame at
// a time. The helpers push events, which wait until step() samples them into the state; the tests
// read the state after that. Events pushed before the same step therefore count as one frame. A
// held key, button or stick carries over to later frames, while pause requests and typed text last
// for one.
constexpr float kFrame = 1.0f / 60.0f;

// The helpers differ in units as SDL's events do: fingers use fractions of the window from 0 to 1,
// the mouse uses screen units. Both count y from the top, whereas the state has pixels from the
// bottom.
struct SdlInputFixture : ::testing::Test {
  SdlInput input;
  InputState state;
  long frame = 0;

  // A high-density window: 100 x 200 screen units drawn as 200 x 400 pixels.
  void SetUp() override { input.setSurface({100, 200, 200, 400}); }
  // The frame number goes up with each sample, so the first sample is frame 1.
  void step() { input.sample(state, ++frame, kFrame); }

  void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input.push(e);
  }
  void mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    input.push(e);
  }
  void mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    input.push(e);
  }
  void key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    input.push(e);
  }
  void text(const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds. The event was zeroed above, so the text
    // stays terminated even when it is cut.
    std::strncpy(e.text.text, typed, sizeof(e.text.text) - 1);
    input.push(e);
  }
  // The pad's id is 3 unless a test says otherwise. The removal event further down has to name the
  // same id to hit this pad.
  void axis(SDL_GameControllerAxis a, Sint16 value, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = value;
    input.push(e);
  }
  void padButton(Uint32 type, SDL_GameControllerButton b, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(b);
    input.push(e);
  }
};

TEST_F(SdlInputFixture, ATouchIsSeenOnceNotAgainAsTheMouse) {
  step();
  EXPECT_TRUE(state.mousePresent) << "a desktop has a mouse until touches alone say otherwise";

  // What SDL sends for one tap: the finger, then its mouse copy.
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  mouseMotion(25, 50, SDL_TOUCH_MOUSEID);
  mouseButton(SDL_MOUSEBUTTONDOWN, 25, 50, SDL_TOUCH_MOUSEID);
  step();
  ASSERT_EQ(state.touchCount(), 1);
  // x is 0.25 * 200 = 50. y is flipped: (1 - 0.25) * 400 = 300.
  EXPECT_EQ(state.touches[0].position, Vec2(50.0f, 300.0f)) << "pixels from the bottom-left";
  EXPECT_FALSE(state.getMouseButton(MouseButton::left));
  EXPECT_FALSE(state.getMouseButtonDown(MouseButton::left));
  // The copied motion would have put the mouse at (50, 300) too, so a position still at the origin
  // shows that it was dropped.
  EXPECT_EQ(state.mousePosition, Vec2(0.0f));
  EXPECT_FALSE(state.mousePresent) << "only touches seen so far";

  finger(SDL_FINGERUP, 7, 0.25f, 0.25f);
  mouseButton(SDL_MOUSEBUTTONUP, 25, 50, SDL_TOUCH_MOUSEID);
  step();
  EXPECT_FALSE(state.getMouseButtonUp(MouseButton::left));
  step();
  EXPECT_EQ(state.touchCount(), 0);

  // And the other way round: a touch SDL made from the mouse is no touch.
  mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
  finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);
  step();
  EXPECT_EQ(state.touchCount(), 0);
  EXPECT_TRUE(state.getMouseButtonDown(MouseButton::left));
  // The window has two pixels per screen unit: x is 10 * 2 = 20 and y is 400 - 20 * 2 = 360.
  EXPECT_EQ(state.mousePosition, Vec2(20.0f, 360.0f)) << "screen units scaled to pixels, y up";
  EXPECT_TRUE(state.mousePresent) << "a real mouse event";
}

TEST_F(SdlInputFixture, TheStickHasADeadZoneAndAPadOnlyCountsWhileConnected) {
  // Travel beyond the dead zone is stretched to fill 0 to 1, so the stick does not jump at the
  // edge. With the edge at 0.24, a raw 20316 / 32767 = 0.62 gives (0.62 - 0.24) / (1 - 0.24) =
  // 0.5.
  struct Case {
    Sint16 x;
    float stick; // the state's stick x
  } cases[] = {
      {3000, 0.0f},               // 0.09: a resting stick's wander
      {7800, 0.0f},               // 0.238: just inside
      {20316, 0.5f},              // 0.62: half-way from the zone's edge to full travel
      {32767, 1.0f},              // full right
      {-32768, -1.0f},            // full left (SDL's range is one longer that way)
  };
  for (const Case& c : cases) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    step();
    EXPECT_TRUE(state.gamepadConnected);
    EXPECT_NEAR(state.gamepadStick.x, c.stick, 1e-3f) << c.x;
  }
  axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  // -32768 / 32767 would come to about 1.00003 in size. The check below allows only rounding
  // error, so the result has to be held to 1.
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  step();
  EXPECT_FLOAT_EQ(state.gamepadStick.y, 1.0f) << "SDL's stick y runs down, ours up";

  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // The vertical axis is centred again because the previous value would otherwise stay; an axis
  // keeps its last reported position.
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  step();
  step();
  EXPECT_TRUE(input.virtualFinger().down());
  EXPECT_GT(input.virtualFinger().offset(), 0.0f) << "the stick moves the virtual finger";

  SDL_Event gone{};
  // No event centres the stick first. It was last reported at full right, so the removal itself
  // has to clear it.
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = 3;
  input.push(gone);
  step();
  EXPECT_FALSE(state.gamepadConnected);
  EXPECT_EQ(state.gamepadStick, Vec2(0.0f)) << "an unplugged pad does not keep steering";
}

TEST_F(SdlInputFixture, EscapePAndStartAskForAPauseOnce) {
  struct Case {
    const char* what;
    std::function<void(SdlInputFixture&)> press;
    bool pause;
  } cases[] = {
      {"Escape", [](SdlInputFixture& f) { f.key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE); }, true},
      {"P", [](SdlInputFixture& f) { f.key(SDL_KEYDOWN, SDL_SCANCODE_P); }, true},
      {"start", [](SdlInputFixture& f) { f.padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START); }, true},
      {"P held down (repeats)", [](SdlInputFixture& f) { f.key(SDL_KEYDOWN, SDL_SCANCODE_P, true); }, false},
      {"the south button", [](SdlInputFixture& f) { f.padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A); },
       false},
  };
  // The cases share one state and nothing is released between them. The second step in each round
  // shows that a button or key still held does not ask again.
  for (const Case& c : cases) {
    c.press(*this);
    step();
    EXPECT_EQ(state.pauseRequested, c.pause) << c.what;
    step();
    EXPECT_FALSE(state.pauseRequested) << c.what << ": one frame only";
  }
  // No button-up event was pushed for either button, so both still read as held after several
  // frames, although the pause request has long passed.
  EXPECT_TRUE(state.getGamepadButton(GamepadButton::south));
  EXPECT_TRUE(state.getGamepadButton(GamepadButton::start));
}

TEST_F(SdlInputFixture, TypedTextArrivesInOrderOnlyWhileAFieldAsks) {
  // Sampled while no field is asking, this text is thrown away rather than kept; it must not turn
  // up in the text collected below.
  text("lost");
  step();
  EXPECT_EQ(state.textInput, "");

  // The flag belongs to the state, not to the input back end, and reaches it when step() passes
  // the state to sample().
  state.textInputActive = true;
  text("h\xC3\xA9");
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true); // held: it repeats
  text("x");
  key(SDL_KEYDOWN, SDL_SCANCODE_P);
  text("p");
  key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, true); // one submit, however long it is held
  key(SDL_KEYDOWN, SDL_SCANCODE_D);
  step();
  // Letters come from text events and editing keys from key events, merged in the order they were
  // pushed. The first backspace and its repeat give two \b, the repeated return adds nothing to
  // the one \n, and the P and D key presses add no letters of their own.
  EXPECT_EQ(state.textInput, "h\xC3\xA9\b\bxp\n");
  EXPECT_FALSE(state.pauseRequested) << "P is a letter while typing";
  // Typing does not hide the key itself: return counts as text and as a press in the same frame.
  EXPECT_TRUE(state.getKeyDown(Key::enter));
  step();
  EXPECT_EQ(state.textInput, "");
  EXPECT_FALSE(input.virtualFinger().down()) << "the held D is typing, not steering";
}

} // namespace
