#include "engine/core/ScriptedInput.h"

#include <algorithm>

namespace engine {

void ScriptedInput::at(long frame, std::function<void(InputState&)> action) {
  actions_.push_back({frame, std::move(action)});
}

void ScriptedInput::everyFrame(std::function<void(InputState&, long)> action) { continuous_.push_back(std::move(action)); }

void ScriptedInput::touchDown(long frame, int id, Vec2 p) {
  at(frame, [id, p](InputState& s) { s.touches.push_back({id, p, Vec2(0.0f), TouchPhase::began}); });
}

void ScriptedInput::touchMove(long frame, int id, Vec2 p) {
  at(frame, [id, p](InputState& s) {
    for (auto& t : s.touches)
      if (t.id == id) {
        t.deltaPosition = p - t.position;
        t.position = p;
        t.phase = TouchPhase::moved;
      }
  });
}

void ScriptedInput::touchUp(long frame, int id) {
  at(frame, [id](InputState& s) {
    for (auto& t : s.touches)
      if (t.id == id) t.phase = TouchPhase::ended;
  });
}

void ScriptedInput::mouseDown(long frame, Vec2 p, MouseButton b) {
  at(frame, [p, b](InputState& s) {
    s.mousePosition = p;
    s.mouseHeld[static_cast<int>(b)] = true;
    s.mousePressed[static_cast<int>(b)] = true;
  });
}

void ScriptedInput::mouseMove(long frame, Vec2 p) {
  at(frame, [p](InputState& s) { s.mousePosition = p; });
}

void ScriptedInput::mouseUp(long frame, MouseButton b) {
  at(frame, [b](InputState& s) {
    s.mouseHeld[static_cast<int>(b)] = false;
    s.mouseReleased[static_cast<int>(b)] = true;
  });
}

void ScriptedInput::keyDown(long frame, Key k) {
  at(frame, [k](InputState& s) {
    s.keyHeld[static_cast<int>(k)] = true;
    s.keyPressed[static_cast<int>(k)] = true;
  });
}

void ScriptedInput::keyUp(long frame, Key k) {
  at(frame, [k](InputState& s) { s.keyHeld[static_cast<int>(k)] = false; });
}

void ScriptedInput::setScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void ScriptedInput::sample(InputState& state, long frame) {
  state.beginFrame();
  if (width_ > 0) {
    state.screenWidth = width_;
    state.screenHeight = height_;
  }
  for (auto& a : actions_)
    if (a.frame == frame) a.fn(state);
  std::erase_if(actions_, [frame](const Action& a) { return a.frame <= frame; });
  for (auto& c : continuous_) c(state, frame);
}

} // namespace engine
