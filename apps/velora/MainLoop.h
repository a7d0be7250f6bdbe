#pragma once
// The windowed main loop: events, one world frame, the picture, pacing, and a
// screenshot at the end when asked for.
#include "apps/velora/CommandLine.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace engine {
class RenderBackend;
class Window;
class World;
} // namespace engine

namespace app {

/// A window and its OpenGL renderer, made without touching the world, so that the
/// game can set itself up meanwhile on another thread.
struct GameWindow {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderBackend> renderer;
  GameWindow();
  GameWindow(GameWindow&&) noexcept;
  GameWindow& operator=(GameWindow&&) noexcept;
  ~GameWindow();
};

/// A window with its renderer, or no window and the reason.
GameWindow openGameWindow(const Options& options, std::string& error);

/// Gives the world the window's renderer and input.
void attachGameWindow(engine::World& world, GameWindow& opened);

/// Runs frames until the window closes, the game quits, --frames have run or --seconds of
/// game time have passed. With a screenshot to write, frames are a fixed 1/60 s so the
/// picture does not depend on the machine's speed. A --frame-times report goes to out.
int runWindowed(engine::World& world, engine::Window& window, const Options& options, std::ostream& out,
                std::ostream& err);

} // namespace app
