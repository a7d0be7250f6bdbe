#pragma once
// Internal to the platform layer: what Window and SdlInput share.
#include "engine/platform/Window.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool closeRequested = false;
  bool focused = true;
  bool vsync = true;
  bool gamepads = false; // the game controller subsystem is ours to quit
  std::string driver;
  /// Input events since the last sample, in order.
  std::vector<SDL_Event> inputEvents;
};

} // namespace engine
