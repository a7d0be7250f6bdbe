#pragma once
// Input sampled once per frame: touches, mouse, keys, screen size. A back end
// (SDL in a window, a script headless) fills it at the start of the frame.
#include "engine/core/Math.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
  int id = 0;
  Vec2 position{0.0f}; // pixels, origin bottom-left
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::began;
};

enum class MouseButton { left = 0, right = 1, middle = 2 };

/// Keys the engine knows by name; back ends map theirs onto these.
enum class Key {
  none, left, right, up, down, space, escape, enter, backspace, tab, f11,
  a, d, p, r, s, w, count
};

class InputState {
public:
  std::vector<Touch> touches;
  Vec2 mousePosition{0.0f}; // pixels, origin bottom-left
  std::array<bool, 3> mouseHeld{};
  std::array<bool, 3> mousePressed{};  // went down this frame
  std::array<bool, 3> mouseReleased{}; // went up this frame
  Vec2 mouseScroll{0.0f};
  std::array<bool, static_cast<int>(Key::count)> keyHeld{};
  std::array<bool, static_cast<int>(Key::count)> keyPressed{};
  std::string textInput; // text typed this frame, UTF-8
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
  /// Clears the one-frame flags; back ends call it before sampling.
  void beginFrame();
};

/// Fills the input state at the start of each frame.
class InputBackend {
public:
  virtual ~InputBackend() = default;
  virtual void sample(InputState& state, long frame) = 0;
};

} // namespace engine
