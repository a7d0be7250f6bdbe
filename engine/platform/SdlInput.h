#pragma once
// Internal to the platform layer (Window::createInput hands one out): SDL's
// mouse, touch, keyboard, text and game controller events turned into the
// engine's InputState once per frame. Positions are pixels with the origin at
// the bottom-left; touches get small ids (the lowest free one) for as long as
// the finger stays down. SDL's mouse copies of touches are dropped, so a touch
// is seen once; keys, the D-pad and the left stick move the virtual finger.
#include "engine/core/InputState.h"
#include "engine/core/VirtualFinger.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Window;

class SdlInput : public InputBackend {
public:
  /// The window in SDL's screen units and its drawing surface in pixels; they
  /// differ on high-density displays.
  struct Surface {
    int windowWidth = 1, windowHeight = 1;
    int pixelWidth = 1, pixelHeight = 1;
  };

  /// Reads the window's events and size each frame; the window must outlive it.
  explicit SdlInput(Window& window) : window_(&window) {}
  /// No window: events come from push(), the size from setSurface().
  SdlInput() = default;
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Queues an event for the next sample (without a window).
  void push(const SDL_Event& e) { events_.push_back(e); }
  void setSurface(const Surface& s) { surface_ = s; }
  VirtualFinger& virtualFinger() { return finger_; }

  void sample(InputState& state, long frame, float deltaTime) override;

private:
  struct Finger {
    std::int64_t sdlId;
    int id;
  };
  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller; // null for a pad only known from its events
    Vec2 stick{0.0f};               // raw, y up
    std::array<bool, static_cast<int>(GamepadButton::count)> held{};
  };
  void handle(InputState& s, const SDL_Event& e);
  int touchId(std::int64_t sdlId, bool create);
  Pad& pad(SDL_JoystickID id);
  void openPad(int deviceIndex);
  void closePad(SDL_JoystickID id);
  void syncTextInput(const InputState& s);

  Window* window_ = nullptr;
  std::vector<SDL_Event> events_;
  Surface surface_;
  std::vector<Finger> fingers_;
  std::vector<Pad> pads_;
  bool sawTouch_ = false;
  bool sawMouse_ = false;
  VirtualFinger finger_;
};

} // namespace engine
