#pragma once
// Scripted input for tests and headless runs: events queued for given frames.
#include "engine/core/InputState.h"

#include <functional>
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
  void mouseDown(long frame, Vec2 position, MouseButton b = MouseButton::left);
  void mouseMove(long frame, Vec2 position);
  void mouseUp(long frame, MouseButton b = MouseButton::left);
  void keyDown(long frame, Key k);
  void keyUp(long frame, Key k);
  void setScreenSize(int width, int height);

  void sample(InputState& state, long frame) override;

private:
  struct Action {
    long frame;
    std::function<void(InputState&)> fn;
  };
  std::vector<Action> actions_;
  std::vector<std::function<void(InputState&, long)>> continuous_;
  int width_ = 0, height_ = 0;
};

} // namespace engine
