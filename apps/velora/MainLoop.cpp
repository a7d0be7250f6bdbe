#include "apps/velora/MainLoop.h"

#include "inventory/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameTimeReadout.h"
#include "engine/render/FrameTimeStats.h"
#include "engine/render/Image.h"
#include "engine/render/OpenGLBackend.h"
#include "engine/render/Rendering.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

namespace app {
namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr int kLockstepRate = 60;
/// Frames left out of a --frame-times report: shaders, uploads and first targets.
constexpr long kWarmUpFrames = 30;

double secondsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

/// Where each measured frame's time went, for --frame-times.
struct FrameTimeReport {
  explicit FrameTimeReport(std::size_t frames)
      : frame(frames), busy(frames), update(frames), frontEnd(frames), submit(frames), present(frames), gpu(frames),
        scale(frames) {}
  engine::FrameTimeStats frame, busy, update, frontEnd, submit, present, gpu, scale;
  double draws = 0, casters = 0, triangles = 0, shadowTriangles = 0, particles = 0, trailVertices = 0; // summed

  void print(std::ostream& out, const engine::World& world, int width, int height, bool automatic) const {
    const engine::Scene* scene = world.activeScene();
    char line[200];
    std::snprintf(line, sizeof line, "frame times: %zu frames of '%s' at %dx%d after %ld warm-up frames, render scale %s",
                  frame.count(), scene ? scene->name().c_str() : "?", width, height, kWarmUpFrames,
                  automatic ? "auto" : "fixed");
    out << line;
    std::snprintf(line, sizeof line, " (mean %.2f, lowest %.2f)\n", scale.mean(), scale.percentile(0));
    out << line;
    out << "                mean ms   p95 ms\n";
    auto row = [&out](const char* name, const engine::FrameTimeStats& s, const char* what) {
      char text[160];
      std::snprintf(text, sizeof text, "  %-12s %8.2f %8.2f   %s\n", name, s.mean() * 1e3, s.percentile(95) * 1e3, what);
      out << text;
    };
    double mean = frame.mean();
    char fps[48];
    std::snprintf(fps, sizeof fps, "%.1f fps from the mean", mean > 0 ? 1.0 / mean : 0.0);
    row("frame", frame, fps);
    row("busy", busy, "the frame less any pacing sleep");
    row("update", update, "input, physics, scripts, interface (CPU)");
    row("render CPU", frontEnd, "effects, culling, sorting, views, overlay (CPU)");
    row("GL submit", submit, "the driver taking the frame's GL calls");
    row("present", present, "buffer swap: the driver finishing and showing the picture");
    if (!gpu.empty()) row("GPU", gpu, "the device's own drawing time (timer queries, a frame or two late)");
    double n = static_cast<double>(std::max<std::size_t>(1, scale.count()));
    std::snprintf(line, sizeof line,
                  "  a frame draws %.0f meshes (%.0f triangles), %.0f shadow casters (%.0f triangles), %.0f particles, "
                  "%.0f trail vertices\n",
                  draws / n, triangles / n, casters / n, shadowTriangles / n, particles / n, trailVertices / n);
    out << line;
  }
};
} // namespace

std::unique_ptr<engine::Window> openGameWindow(engine::World& world, const Options& o, std::string& error) {
  engine::WindowOptions wo;
  if (o.width > 0) wo.width = o.width;
  if (o.height > 0) wo.height = o.height;
  // A size asked for is the size given (screenshots depend on it); the default phone shape fits the display.
  wo.fitDisplay = o.width <= 0 && o.height <= 0;
  auto window = engine::Window::open(wo, error);
  if (!window) return nullptr;
  auto backend = engine::createOpenGLBackend(error);
  if (!backend) return nullptr;
  world.module<engine::Rendering>().setBackend(std::move(backend));
  world.setInputBackend(window->createInput());
  return window;
}

int runWindowed(engine::World& world, engine::Window& window, const Options& o, std::ostream& out, std::ostream& err) {
  long maxFrames = o.frames ? *o.frames : -1;
  auto& rendering = world.module<engine::Rendering>();
  auto& screen = world.module<engine::Screen>();
  bool wantShot = !o.screenshot.empty();
  // The autopilot's run is the same as headless: fixed frames.
  bool fixed = wantShot || o.autopilot;
  // Automatic unless fixed on the command line; a screenshot is taken at full size
  // so that it does not depend on the machine's speed.
  // The command line and screenshots win over the player's render-scale setting.
  velora::GameSettings* settings = velora::GameSettings::Instance(world);
  if (settings) settings->renderScaleFixedByLaunch = o.renderScale || wantShot;
  if (o.renderScale) rendering.setRenderScale(*o.renderScale);
  else if (wantShot) rendering.setRenderScale(1.0f);
  else if (settings) settings->UpdateGraphicsSettings();
  else rendering.setAutoRenderScale(true);
  std::unique_ptr<FrameTimeReport> report;
  if (o.frameTimes) report = std::make_unique<FrameTimeReport>(static_cast<std::size_t>(std::clamp(maxFrames, 3600L, 100000L)));
  // A run on fixed frames plays as it would headless: another window taking the
  // focus does not pause it (it would wait for ever).
  auto focus = window.focusChanged.connect([&world, fixed](bool f) {
    if (!fixed) world.setApplicationFocus(f);
  });
#ifdef VELORA_DEBUG_BUILD
  engine::FrameTimeReadout readout(rendering);
#endif

  auto last = Clock::now();
  auto nextDeadline = last;
  long frame = 0;
  bool shotTaken = false;
  engine::Image shot;
  double frameSeconds = 0.0, presentSeconds = 0.0;
  auto runFrame = [&](float dt, bool capture) {
    if (capture) rendering.requestScreenCapture();
    auto start = Clock::now();
    world.frame(dt);
    auto drawn = Clock::now();
    if (capture && rendering.takeScreenCapture(shot)) shotTaken = true;
    window.swapBuffers();
    auto shown = Clock::now();
    frameSeconds = secondsBetween(start, drawn);
    presentSeconds = secondsBetween(drawn, shown);
    // Said at once, so whoever started the program can time its first picture.
    if (report && frame == 0) out << "frame times: first frame shown" << std::endl;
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
    if (report && frame > kWarmUpFrames) report->frame.add(real);
    // A run that must replay exactly (a stage run) asks for frames of one step each.
    const bool lockstep = fixed || screen.fixedFrames();
    float dt = lockstep ? kFixedFrame : (frame == 0 ? kFixedFrame : real);
    bool lastFrame = (maxFrames >= 0 && frame + 1 == maxFrames) ||
                     (o.seconds && world.time().time() + std::min(dt, 1.0f / 3.0f) * world.time().timeScale() >=
                                       *o.seconds - 1e-9);
    float scaleUsed = rendering.renderScale();
    runFrame(dt, wantShot && lastFrame);
    ++frame;
    // The frame's own work, without the pacing below: what a smaller view can shorten.
    // With vsync the swap also waits for the display, so a frame that fits reads as a
    // whole refresh; the device's own time then tells how much room there is.
    double busy = secondsBetween(now, Clock::now());
    const engine::RenderTimings& t = rendering.lastFrameTimings();
    double load = window.vsync() && t.gpu >= 0.0 ? std::max(busy - presentSeconds, t.gpu) : busy;
    if (frame > 1) rendering.reportFrameTime(static_cast<float>(load), 1.0f / static_cast<float>(screen.aimedFrameRate()));
    if (report && frame > kWarmUpFrames) {
      report->busy.add(busy);
      report->update.add(std::max(0.0, frameSeconds - t.frontEnd - t.backend));
      report->frontEnd.add(t.frontEnd);
      report->submit.add(t.backend);
      report->present.add(presentSeconds);
      if (t.gpu >= 0.0) report->gpu.add(t.gpu);
      report->scale.add(scaleUsed);
      const engine::RenderStats& st = rendering.lastFrameStats();
      report->draws += st.meshDraws;
      report->casters += st.shadowCasters;
      report->triangles += st.triangles;
      report->shadowTriangles += st.shadowTriangles;
      report->particles += st.particles;
      report->trailVertices += st.trailVertices;
    }

    // Pace to the target frame rate when vsync alone would run faster.
    int target = screen.targetFrameRate();
    // Fixed frames of a run are held to real time: no more than 60 a second.
    if (screen.fixedFrames() && !fixed && (target <= 0 || target > kLockstepRate)) target = kLockstepRate;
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
  if (report) {
    if (report->frame.empty()) err << "velora: --frame-times: the run was too short to measure (more than "
                                   << kWarmUpFrames + 1 << " frames are needed)\n";
    else report->print(out, world, window.width(), window.height(), rendering.autoRenderScale());
  }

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
