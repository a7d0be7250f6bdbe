#pragma once
// Input sampled once per frame: touches, mouse, keys, gamepad, typed text and
// screen size. A back end (SDL in a window, a script headless) fills it at the
// start of the frame.
#include "engine/core/Math.h"

#include <array>
#include <string>
#include <optional>
#include <vector>

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
  int id = 0;
  Vec2 position{0.0f}; // pixels, origin bottom-left
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::began;
  /// Made by the back end from steering keys or a stick (see VirtualFinger), not
  /// by a person touching the screen. Interface pointer handling skips it, so a
  /// key never presses the button that happens to sit under the steering origin.
  bool isVirtual = false;
  /// Where it is as fractions of the screen's width and height (origin bottom-left),
  /// when its source knows that exactly (a program's finger): what reads it then
  /// plays the same at any screen size. Absent, it is the position over the size.
  std::optional<Vec2> screenFraction = std::nullopt;
};

enum class MouseButton { left = 0, right = 1, middle = 2 };

/// Keys the engine knows by name; back ends map theirs onto these.
enum class Key {
  none, left, right, up, down, space, escape, enter, backspace, tab, f11,
  a, d, p, r, s, w, shift, count
};

/// Gamepad buttons by position (south is A on an Xbox pad, cross on a PlayStation one).
enum class GamepadButton { south, east, west, north, back, start, dpadUp, dpadDown, dpadLeft, dpadRight, count };

class InputState {
public:
  /// Real touches first, in the order they came down; the virtual finger, when
  /// down, is the only touch (it lifts whenever a real one or the mouse is active).
  std::vector<Touch> touches;
  Vec2 mousePosition{0.0f}; // pixels, origin bottom-left
  std::array<bool, 3> mouseHeld{};
  std::array<bool, 3> mousePressed{};  // went down this frame
  std::array<bool, 3> mouseReleased{}; // went up this frame
  Vec2 mouseScroll{0.0f};
  /// A mouse can be used: in a window, true unless touches and no real mouse event
  /// have been seen; headless, only when the script says so.
  bool mousePresent = false;
  std::array<bool, static_cast<int>(Key::count)> keyHeld{};
  std::array<bool, static_cast<int>(Key::count)> keyPressed{};

  bool gamepadConnected = false;
  /// Left stick with the dead zone taken out, each axis [-1, 1], y up; (0, 0) at rest.
  Vec2 gamepadStick{0.0f};
  std::array<bool, static_cast<int>(GamepadButton::count)> gamepadHeld{};
  std::array<bool, static_cast<int>(GamepadButton::count)> gamepadPressed{};

  /// One frame: Escape, P or the gamepad's start button asked for a pause.
  bool pauseRequested = false;

  /// Set by the interface while a text field has focus, cleared when it loses it;
  /// the back end delivers typed text only while it is set, and keys then neither
  /// steer nor pause.
  bool textInputActive = false;
  /// Typed this frame while textInputActive, UTF-8, in order; a backspace (held
  /// ones repeat) arrives as '\b' and Enter as '\n'.
  std::string textInput;
  /// Set by the interface while a screen that keys can walk is shown (a menu, the
  /// pause or game-over screen; not the heads-up display of a run): the arrow
  /// keys, A/D and the D-pad then move the focus and leave the steering finger alone.
  bool navigationActive = false;

  int screenWidth = 1080;  // pixels
  int screenHeight = 1920; // pixels
  /// Tilt of the device, gravity in device units; zero where there is none.
  Vec3 acceleration{0.0f};

  int touchCount() const { return static_cast<int>(touches.size()); }
  bool getMouseButton(MouseButton b) const { return mouseHeld[static_cast<int>(b)]; }
  bool getMouseButtonDown(MouseButton b) const { return mousePressed[static_cast<int>(b)]; }
  bool getMouseButtonUp(MouseButton b) const { return mouseReleased[static_cast<int>(b)]; }
  bool getKey(Key k) const { return keyHeld[static_cast<int>(k)]; }
  bool getKeyDown(Key k) const { return keyPressed[static_cast<int>(k)]; }
  bool getGamepadButton(GamepadButton b) const { return gamepadHeld[static_cast<int>(b)]; }
  bool getGamepadButtonDown(GamepadButton b) const { return gamepadPressed[static_cast<int>(b)]; }
  /// A touch a person makes (not the virtual finger) is on the screen.
  bool realTouchActive() const;
  /// Clears the one-frame flags; back ends call it before sampling.
  void beginFrame();
};

/// [0, 1) of a stick's travel that reads as rest: sticks wander a little off centre.
inline constexpr float kStickDeadZone = 0.24f;

/// A stick position with a round dead zone taken out: zero inside it, and the
/// rest rescaled so the edge of the dead zone is 0 and full travel is 1.
/// deadZone is [0, 1) of the stick's travel.
Vec2 applyStickDeadZone(Vec2 raw, float deadZone);

/// Fills the input state at the start of each frame.
class InputBackend {
public:
  virtual ~InputBackend() = default;
  /// deltaTime: the frame's real (unscaled) seconds, for what moves by itself.
  virtual void sample(InputState& state, long frame, float deltaTime) = 0;
};

} // namespace engine
