// The main menu in a phone-shaped 540x960 window, as a returning player opens it.
//   BM_MenuStart: from the scene change to the first whole frame (every car's
//     thumbnail made, every stage's picture rendered from its road and scenery,
//     the large car drawn), the pictures made anew each time (pictures:1) or kept
//     from the menu before (pictures:0, a return from a run). The baseline is
//     the same window changing to a scene with a camera only.
//   BM_MenuFrame: a steady frame of the menu (the car spinning on its podium,
//     filmed into its texture, the strip and the list), with the heap allocations
//     per frame; the baseline is the same window drawing an empty scene.
// A weak machine is two cores with Mesa's software renderer:
//   taskset -c 0,1 env LP_NUM_THREADS=2 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24"
//     build/bench/bin/velora_bench --benchmark_filter=Menu
// Run the menu's cases alone: they open a window of their own.
#include "AllocationCounter.h"

#include "content/Content.h"
#include "content/menu/StagePictures.h"
#include "content/systems/SystemsTemplate.h"
#include "inventory/PlayerInventory.h"
#include "menu/CarView.h"

#include "engine/core/World.h"
#include "engine/Services.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/OpenGLBackend.h"
#include "engine/render/Rendering.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

Window* menuWindow(std::string& error) {
  static std::unique_ptr<Window> window = [&error] {
    WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.vsync = false;
    o.resizable = false;
    o.fitDisplay = false;
    return Window::open(o, error);
  }();
  return window.get();
}

/// The game's world in the window: its systems (memory only), its scenes, a
/// returning player (the tutorial done), and the menu's music already made.
struct Game {
  World world;
  Window* window = nullptr;
  Rendering* rendering = nullptr;

  explicit Game(benchmark::State& state) {
    std::string error;
    window = menuWindow(error);
    if (!window) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    auto backend = createOpenGLBackend(error);
    if (!backend) {
      state.SkipWithError(error.c_str());
      window = nullptr;
      return;
    }
    addEngineServices(world);
    world.setInputBackend(window->createInput());
    rendering = &world.module<Rendering>();
    rendering->setBackend(std::move(backend));
    content::SystemsConfig config;
    config.developmentCoins = false;
    content::installGameSystems(world, config).CreateSystems();
    velora::PlayerInventory::Instance(world)->SetHasCompletedTutorial(true);
    content::registerScenes(world.sceneRegistry());
    world.sceneRegistry().add("camera-only", [](World& w) { w.createObject("Camera").addComponent<Camera>(); });
    // A first menu makes the music and uploads what every menu draws.
    open("menu");
    frames(60);
  }
  ~Game() {
    if (!rendering) return;
    rendering->setBackend(nullptr);
    world.setInputBackend(nullptr);
  }
  explicit operator bool() const { return window != nullptr; }

  /// One frame as the game's loop runs it, telling the renderer how long it took
  /// (the render scale "Auto" follows that, the car's picture with it).
  void frame() {
    const Clock::time_point start = Clock::now();
    window->pollEvents();
    world.frame(1.0f / 60.0f);
    window->swapBuffers();
    rendering->reportFrameTime(std::chrono::duration<float>(Clock::now() - start).count(), 1.0f / 60.0f);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void open(const char* scene) {
    world.loadScene(scene);
    frame();
  }
  velora::VeloraMenuUI::CarView* cars() const { return world.findObjectOfType<velora::VeloraMenuUI::CarView>(); }
};

void BM_MenuStart(benchmark::State& state) {
  Game game(state);
  if (!game) return;
  const bool pictures = state.range(0) != 0;
  double firstFrame = 0.0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (pictures) content::forgetStagePictures();
    game.open("empty");
    game.rendering->backend().finish();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    game.open("menu"); // the scene is built in this frame, the pictures with it
    firstFrame += std::chrono::duration<double>(Clock::now() - start).count();
    ++frames;
    for (auto* cars = game.cars(); cars && !cars->allSmallCarsCreated; ++frames) game.frame();
    game.rendering->backend().finish();
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["build_ms"] = firstFrame * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuStart)->ArgName("pictures")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void BM_MenuStartBaseline(benchmark::State& state) {
  Game game(state);
  if (!game) return;
  for (auto _ : state) {
    state.PauseTiming();
    game.open("empty");
    game.rendering->backend().finish();
    state.ResumeTiming();
    game.open("camera-only");
    game.rendering->backend().finish();
  }
}
BENCHMARK(BM_MenuStartBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void menuFrames(benchmark::State& state, const char* scene) {
  Game game(state);
  if (!game) return;
  game.open(scene);
  game.frames(300); // thumbnails made, the strip faded in, the car settled, the render scale found
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = benchutil::AllocationCount();
    game.frame();
    allocations += benchutil::AllocationCount() - before;
    game.rendering->backend().finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["draws"] = game.rendering->lastFrameStats().meshDraws;
  state.counters["render_scale"] = game.rendering->renderScale();
}

void BM_MenuFrame(benchmark::State& state) { menuFrames(state, "menu"); }
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_MenuFrameBaseline(benchmark::State& state) { menuFrames(state, "camera-only"); }
BENCHMARK(BM_MenuFrameBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
