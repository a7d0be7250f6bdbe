#include "apps/velora/MainLoop.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameTimeReadout.h"
#include "engine/render/Image.h"
#include "engine/render/OpenGLBackend.h"
#include "engine/render/Rendering.h"

#include <chrono>
#include <ostream>
#include <thread>

namespace app {
namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFixedFrame = 1.0f / 60.0f;
} // namespace

std::unique_ptr<engine::Window> openGameWindow(engine::World& world, const Options& o, std::string& error) {
  engine::WindowOptions wo;
  if (o.width > 0) wo.width = o.width;
  if (o.height > 0) wo.height = o.height;
  auto window = engine::Window::open(wo, error);
  if (!window) return nullptr;
  auto backend = engine::createOpenGLBackend(error);
  if (!backend) return nullptr;
  world.module<engine::Rendering>().setBackend(std::move(backend));
  world.setInputBackend(window->createInput());
  return window;
}

int runWindowed(engine::World& world, engine::Window& window, const Options& o, std::ostream& err) {
  long maxFrames = o.frames ? *o.frames : -1;
  auto& rendering = world.module<engine::Rendering>();
  auto& screen = world.module<engine::Screen>();
  bool wantShot = !o.screenshot.empty();
  // The autopilot's run is the same as headless: fixed frames.
  bool fixed = wantShot || o.autopilot;
  auto focus = window.focusChanged.connect([&world](bool f) { world.setApplicationFocus(f); });
#ifdef VELORA_DEBUG_BUILD
  engine::FrameTimeReadout readout(rendering);
#endif

  auto last = Clock::now();
  auto nextDeadline = last;
  long frame = 0;
  bool shotTaken = false;
  engine::Image shot;
  auto runFrame = [&](float dt, bool capture) {
    if (capture) rendering.requestScreenCapture();
    world.frame(dt);
    if (capture && rendering.takeScreenCapture(shot)) shotTaken = true;
    window.swapBuffers();
  };

  auto timeUp = [&] { return o.seconds && world.time().time() >= *o.seconds - 1e-9; };
  while (!world.quitRequested() && (maxFrames < 0 || frame < maxFrames) && !timeUp()) {
    window.pollEvents();
    if (window.closeRequested()) break;
    bool on = false;
    if (screen.takeFullScreenRequest(on)) window.setFullscreen(on);
    if (screen.takeVsyncRequest(on)) window.setVsync(on);
    screen.report(window.refreshRate(), window.fullscreen(), window.vsync());

    auto now = Clock::now();
    float real = std::chrono::duration<float>(now - last).count();
    last = now;
#ifdef VELORA_DEBUG_BUILD
    if (frame > 0) readout.addFrame(real);
#endif
    float dt = fixed ? kFixedFrame : (frame == 0 ? kFixedFrame : real);
    bool lastFrame = (maxFrames >= 0 && frame + 1 == maxFrames) ||
                     (o.seconds && world.time().time() + std::min(dt, 1.0f / 3.0f) * world.time().timeScale() >=
                                       *o.seconds - 1e-9);
    runFrame(dt, wantShot && lastFrame);
    ++frame;

    // Pace to the target frame rate when vsync alone would run faster.
    int target = screen.targetFrameRate();
    if (target > 0 && !(window.vsync() && target >= window.refreshRate())) {
      auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      nextDeadline = std::max(nextDeadline + period, Clock::now() - period);
      std::this_thread::sleep_until(nextDeadline);
    }
  }
  // Closed before the planned last frame: picture the state it was left in.
  if (wantShot && !shotTaken && !world.quitRequested()) runFrame(fixed ? kFixedFrame : 0.0f, true);
  world.quitting.invoke();
  focus.disconnect();

  int status = 0;
  if (wantShot) {
    std::string why;
    if (!shotTaken) {
      err << "velora: no screenshot: the picture could not be read back\n";
      status = 1;
    } else if (!engine::writePng(shot, o.screenshot, why)) {
      err << "velora: no screenshot: " << why << "\n";
      status = 1;
    } else {
      engine::log::info("velora: wrote " + o.screenshot + " (" + std::to_string(shot.width) + "x" +
                        std::to_string(shot.height) + ")");
    }
  }
  // GPU objects go while their context is still there.
  rendering.setBackend(nullptr);
  world.setInputBackend(nullptr);
  engine::log::info("velora: ran " + std::to_string(world.time().frameCount()) + " frames in a window");
  return status;
}

} // namespace app
