#pragma once
// The windowed main loop: events, one world frame, the picture, pacing, and a
// screenshot at the end when asked for.
#include "apps/velora/CommandLine.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace engine {
class Window;
class World;
} // namespace engine

namespace app {

/// A window with the OpenGL renderer installed in the world, or null with the reason.
std::unique_ptr<engine::Window> openGameWindow(engine::World& world, const Options& options, std::string& error);

/// Runs frames until the window closes, the game quits, --frames have run or --seconds of
/// game time have passed. With a screenshot to write, frames are a fixed 1/60 s so the
/// picture does not depend on the machine's speed. A --frame-times report goes to out.
int runWindowed(engine::World& world, engine::Window& window, const Options& options, std::ostream& out,
                std::ostream& err);

} // namespace app
