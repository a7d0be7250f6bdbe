#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/FloatTraps.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/WindowImpl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Sanitizer builds: what the system libraries behind SDL and OpenGL keep until exit
// is theirs, not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libSDL2\nleak:libX11.so\nleak:libxcb\nleak:libGLX\nleak:libEGL\nleak:_dri.so\n"
         "leak:libLLVM\nleak:libwayland\n"
         // Frames of the driver's generated code, misread as the sanitizer's own.
         "leak:libubsan.so\nleak:libasan.so\n";
}

namespace engine {

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
  FloatTrapsPaused paused;
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
  FloatTrapsPaused paused;
  // Touch is reported as touch and the mouse as the mouse: no touch copies of the
  // mouse. SDL's mouse copies of touches stay on for SDL's own sake; SdlInput drops them.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  bool asked = std::getenv("SDL_VIDEODRIVER") != nullptr;
#ifdef __linux__
  // Without either variable there is nothing to connect to; SDL's probing would only add noise.
  if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  const char* driver = SDL_GetCurrentVideoDriver();
  w->impl_->driver = driver ? driver : "";
  if (!asked && (w->impl_->driver == "offscreen" || w->impl_->driver == "dummy")) {
    error = "no display to open a window on (video driver '" + w->impl_->driver + "')";
    return nullptr;
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Anti-aliasing happens in the renderer's own targets, so the screen needs no samples.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  int width = std::max(64, o.width), height = std::max(64, o.height);
  SDL_Rect usable;
  if (o.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // Shrunk to fit, keeping its shape; the title bar needs a little room too.
    const double fit = std::min({1.0, usable.w * 0.95 / width, usable.h * 0.9 / height});
    width = std::max(64, static_cast<int>(width * fit));
    height = std::max(64, static_cast<int>(height * fit));
  }
  w->impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->impl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
  // Typed text only while an input field asks for it (SDL starts it on desktops).
  SDL_StopTextInput();
  // Pads plugged in now arrive as device-added events with the first poll.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) w->impl_->gamepads = true;
  else log::warning(std::string("window: no gamepads: ") + SDL_GetError());
  w->setVsync(o.vsync);
  Uint32 wf = SDL_GetWindowFlags(w->impl_->window);
  w->impl_->focused = o.hidden || (wf & SDL_WINDOW_INPUT_FOCUS) != 0 || (wf & SDL_WINDOW_SHOWN) != 0;
  return w;
}

void Window::pollEvents() {
  FloatTrapsPaused paused;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: impl_->closeRequested = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: impl_->closeRequested = true; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: resized.invoke(width(), height()); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!impl_->focused) {
              impl_->focused = true;
              focusChanged.invoke(true);
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (impl_->focused) {
              impl_->focused = false;
              focusChanged.invoke(false);
            }
            break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) toggleFullscreen();
        impl_->inputEvents.push_back(e);
        break;
      case SDL_KEYUP:
      case SDL_TEXTINPUT:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEWHEEL:
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERAXISMOTION:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: impl_->inputEvents.push_back(e); break;
      default: break;
    }
  }
  // Nobody samples input while the game is not running frames; keep the queue bounded.
  if (impl_->inputEvents.size() > 4096) impl_->inputEvents.erase(impl_->inputEvents.begin(), impl_->inputEvents.begin() + 2048);
}

bool Window::closeRequested() const { return impl_->closeRequested; }
void Window::requestClose() { impl_->closeRequested = true; }
void Window::swapBuffers() {
  FloatTrapsPaused paused;
  SDL_GL_SwapWindow(impl_->window);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return std::max(1, w);
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return std::max(1, h);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::setFullscreen(bool on) {
  FloatTrapsPaused paused;
  if (on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::warning(std::string("window: cannot change full screen: ") + SDL_GetError());
}

bool Window::vsync() const { return impl_->vsync; }

void Window::setVsync(bool on) {
  FloatTrapsPaused paused;
  // Adaptive sync first (a late frame tears instead of waiting a whole refresh).
  if (on) impl_->vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else impl_->vsync = SDL_GL_SetSwapInterval(0) != 0;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(impl_->window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

bool Window::focused() const { return impl_->focused; }
const std::string& Window::videoDriver() const { return impl_->driver; }

std::unique_ptr<InputBackend> Window::createInput() { return std::make_unique<SdlInput>(*this); }

} // namespace engine
