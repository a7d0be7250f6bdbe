#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context. It pumps the platform's
// events; input events (mouse, touch, keys, text, gamepads) go to the SdlInput it
// hands out, window events (close, resize, focus, F11 for full screen) are handled
// here and raised as events.
#include "engine/core/Event.h"
#include "engine/core/InputState.h"

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
  std::string title = "Velora";
  int width = 540;  /// pixels; the default is phone-shaped
  int height = 960; /// pixels
  bool fullscreen = false;
  bool resizable = true;
  /// Shrink the size, keeping its shape, when the display is smaller.
  bool fitDisplay = true;
  bool vsync = true;
  /// For benchmarks and tests that need a context but nothing on screen.
  bool hidden = false;
};

class Window {
public:
  /// Null with a reason when there is no display or no OpenGL 3.3 context. A
  /// window-less video driver (SDL's offscreen or dummy) counts as no display
  /// unless it was asked for through SDL_VIDEODRIVER.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles every pending platform event.
  void pollEvents();
  bool closeRequested() const;
  void requestClose();
  void swapBuffers();

  /// Size of the drawing surface, pixels.
  int width() const;
  int height() const;
  bool fullscreen() const;
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen()); }
  bool vsync() const;
  void setVsync(bool on);
  /// Hz of the display the window is on; 60 when the platform does not say.
  int refreshRate() const;
  bool focused() const;
  const std::string& videoDriver() const;

  /// The input back end fed by this window's events (the window must outlive it).
  std::unique_ptr<InputBackend> createInput();

  Event<bool> focusChanged;    // true when the window gains focus
  Event<int, int> resized;     // new drawing size, pixels

  struct Impl;
  Impl& impl() { return *impl_; }

private:
  Window();
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
