/*
 * Queues edits to the input state by frame number and plays them back when that frame is sampled.
 * The gesture helpers wrap their edit in a lambda and pass it to at(), so nothing changes until
 * sample() reaches the frame, and edits for one frame run in the order they were queued. sample()
 * then runs the every-frame callbacks and last the virtual finger, which so steers by the keys,
 * stick and touches just set.
 */
#include "engine/core/ScriptedInput.h"

#include <algorithm>

namespace engine {

void ScriptedInput::at(long frame, std::function<void(InputState&)> action) {
  actions_.push_back({frame, std::move(action)});
}

void ScriptedInput::everyFrame(std::function<void(InputState&, long)> action) { continuous_.push_back(std::move(action)); }

void ScriptedInput::touchDown(long frame, int id, Vec2 p) {
  at(frame, [id, p](InputState& s) {
    Touch t;
    t.id = id;
    t.position = p;
    t.phase = TouchPhase::began;
    s.touches.push_back(t);
  });
}

void ScriptedInput::touchMove(long frame, int id, Vec2 p) {
  at(frame, [id, p](InputState& s) {
    for (auto& t : s.touches)
      if (t.id == id && !t.isVirtual) {
        // The step is measured from the old position, so it must be taken before position is
        // overwritten.
        t.deltaPosition = p - t.position;
        t.position = p;
        t.phase = TouchPhase::moved;
      }
  });
}

void ScriptedInput::touchUp(long frame, int id) {
  at(frame, [id](InputState& s) {
    for (auto& t : s.touches)
      if (t.id == id && !t.isVirtual) t.phase = TouchPhase::ended;
  });
}

void ScriptedInput::mouseDown(long frame, Vec2 p, MouseButton b) {
  at(frame, [this, p, b](InputState& s) {
    mousePresent_ = true;
    s.mousePosition = p;
    s.mouseHeld[static_cast<int>(b)] = true;
    s.mousePressed[static_cast<int>(b)] = true;
  });
}

void ScriptedInput::mouseMove(long frame, Vec2 p) {
  at(frame, [this, p](InputState& s) {
    mousePresent_ = true;
    s.mousePosition = p;
  });
}

void ScriptedInput::mouseUp(long frame, MouseButton b) {
  at(frame, [this, b](InputState& s) {
    mousePresent_ = true;
    s.mouseHeld[static_cast<int>(b)] = false;
    s.mouseReleased[static_cast<int>(b)] = true;
  });
}

void ScriptedInput::keyDown(long frame, Key k) {
  at(frame, [k](InputState& s) {
    s.keyHeld[static_cast<int>(k)] = true;
    s.keyPressed[static_cast<int>(k)] = true;
    // The flag is read when the action runs, not when it is queued: P pressed while text input is
    // active asks for no pause.
    if ((k == Key::escape || k == Key::p) && !s.textInputActive) s.pauseRequested = true;
  });
}

void ScriptedInput::keyUp(long frame, Key k) {
  at(frame, [k](InputState& s) { s.keyHeld[static_cast<int>(k)] = false; });
}

void ScriptedInput::stick(long frame, Vec2 raw) {
  at(frame, [raw](InputState& s) {
    s.gamepadConnected = true;
    s.gamepadStick = applyStickDeadZone(raw, kStickDeadZone);
  });
}

void ScriptedInput::gamepadButtonDown(long frame, GamepadButton b) {
  at(frame, [b](InputState& s) {
    s.gamepadConnected = true;
    s.gamepadHeld[static_cast<int>(b)] = true;
    s.gamepadPressed[static_cast<int>(b)] = true;
    if (b == GamepadButton::start) s.pauseRequested = true;
  });
}

void ScriptedInput::gamepadButtonUp(long frame, GamepadButton b) {
  at(frame, [b](InputState& s) { s.gamepadHeld[static_cast<int>(b)] = false; });
}

void ScriptedInput::typeText(long frame, std::string text) {
  at(frame, [text = std::move(text)](InputState& s) {
    if (s.textInputActive) s.textInput += text;
  });
}

void ScriptedInput::setScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void ScriptedInput::sample(InputState& state, long frame, float deltaTime) {
  state.beginFrame();
  if (width_ > 0) {
    state.screenWidth = width_;
    state.screenHeight = height_;
  }
  // An action may queue more; by index, with the function moved out before it runs.
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i].frame != frame || !actions_[i].fn) continue;
    // An action that calls at() can make the vector reallocate under a function run in place. One
    // it queues for this same frame still runs in this pass, as size() is read again.
    auto fn = std::move(actions_[i].fn);
    actions_[i].fn = nullptr;
    fn(state);
  }
  // Drops what has run and what is past: an action queued during frame 5 for frame 4 goes without
  // running, one for frame 9 stays.
  std::erase_if(actions_, [frame](const Action& a) { return a.frame < frame || (a.frame == frame && !a.fn); });
  for (auto& c : continuous_) c(state, frame);
  // Copied after the actions, so a mouse helper already counts in its own frame.
  state.mousePresent = mousePresent_;
  finger_.update(state, deltaTime);
}

} // namespace engine
