#pragma once
// Scripted input for tests and headless runs: events queued for given frames.
// Held steering keys and the stick move the same virtual finger as in a window,
// so a script (or an autopilot feeding touches) drives the game's touch path.
#include "engine/core/InputState.h"
#include "engine/core/VirtualFinger.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ScriptedInput : public InputBackend {
public:
  /// Runs at the start of the given frame (1 is the first), before anything reads input.
  void at(long frame, std::function<void(InputState&)> action);
  /// Runs at the start of every frame.
  void everyFrame(std::function<void(InputState&, long frame)> action);

  // Helpers for common gestures at a frame.
  void touchDown(long frame, int id, Vec2 position);
  void touchMove(long frame, int id, Vec2 position);
  void touchUp(long frame, int id);
  /// The mouse helpers also say a mouse is present.
  void mouseDown(long frame, Vec2 position, MouseButton b = MouseButton::left);
  void mouseMove(long frame, Vec2 position);
  void mouseUp(long frame, MouseButton b = MouseButton::left);
  /// Escape and P also ask for a pause, as they do in a window.
  void keyDown(long frame, Key k);
  void keyUp(long frame, Key k);
  /// The raw left stick from the given frame on, [-1, 1] per axis, y up; the dead
  /// zone is taken out as for a real pad. The pad counts as connected from then on.
  void stick(long frame, Vec2 raw);
  /// The start button also asks for a pause.
  void gamepadButtonDown(long frame, GamepadButton b);
  void gamepadButtonUp(long frame, GamepadButton b);
  /// Typed text ('\b' backspace, '\n' Enter); arrives only while text input is active.
  void typeText(long frame, std::string text);
  void setMousePresent(bool present) { mousePresent_ = present; }
  void setScreenSize(int width, int height);

  VirtualFinger& virtualFinger() { return finger_; }

  void sample(InputState& state, long frame, float deltaTime) override;

private:
  struct Action {
    long frame;
    std::function<void(InputState&)> fn;
  };
  std::vector<Action> actions_;
  std::vector<std::function<void(InputState&, long)>> continuous_;
  int width_ = 0, height_ = 0;
  bool mousePresent_ = false;
  VirtualFinger finger_;
};

} // namespace engine
