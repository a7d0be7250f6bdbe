// Frame time of a road-like scene in a 1280x720 window: fifteen road pieces of
// about 2,000 triangles each, a sun, fog and sky, with shadows off and on and
// with and without anti-aliasing. The baseline in the same run is the same
// window drawing an empty scene (sky only). Run under a software renderer with
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/velora_bench --benchmark_filter=Render
// Each case reports fps; a frame includes presenting it (the GPU has finished before the clock stops).
#include "BenchWorld.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OpenGLBackend.h"
#include "engine/render/Rendering.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>

namespace {
using namespace engine;

/// A road piece: a subdivided tarmac deck with kerbs, verges and a low barrier.
MeshPtr roadPiece(float bend) {
  MeshBuilder b;
  const int along = 26, across = 14;
  const float length = 30.0f, width = 10.0f;
  for (int i = 0; i < along; ++i)
    for (int j = 0; j < across; ++j) {
      float z0 = length * i / along, z1 = length * (i + 1) / along;
      float x0 = width * (static_cast<float>(j) / across - 0.5f), x1 = width * (static_cast<float>(j + 1) / across - 0.5f);
      auto off = [&](float z) { return bend * z * z * 0.01f; };
      Color c = (j == 0 || j == across - 1) ? ((i % 2) ? color::hex(0xE8E4DA) : color::hex(0xD8483B))
                                            : color::hex(0x5B5F66);
      b.quad({x0 + off(z0), 0, z0}, {x1 + off(z0), 0, z0}, {x1 + off(z1), 0, z1}, {x0 + off(z1), 0, z1}, c);
    }
  for (int i = 0; i < along; ++i) {
    float z = length * (i + 0.5f) / along;
    float o = bend * z * z * 0.01f;
    for (int s = -1; s <= 1; s += 2) {
      b.box({s * (width * 0.5f + 0.4f) + o, 0.35f, z}, {0.3f, 0.7f, length / along * 0.9f}, color::hex(0xC9CCD1));
      b.box({s * (width * 0.5f + 2.0f) + o, -0.05f, z}, {3.0f, 0.1f, length / along}, color::hex(0x6FA24B));
    }
  }
  return b.build("road piece");
}

struct Scene {
  bench_support::ServicedWorld world;
  Rendering* rendering = nullptr;
  int triangles = 0;
};

void buildScene(Scene& s, bool withRoad) {
  World& w = s.world;
  s.rendering = &w.module<Rendering>();
  RenderSettings& env = s.rendering->settings();
  env.fog = true;
  GameObject& sun = w.createObject("sun");
  sun.transform().setEulerAngles({50, 30, 0});
  sun.addComponent<Light>();
  GameObject& cam = w.createObject("camera");
  cam.transform().setPosition({0, 6, -12});
  cam.transform().setEulerAngles({15, 0, 0});
  Camera& c = cam.addComponent<Camera>();
  c.farClipPlane = 500;
  if (!withRoad) return;
  for (int i = 0; i < 15; ++i) {
    GameObject& piece = w.createObject("piece");
    MeshPtr mesh = roadPiece(i % 3 == 1 ? 0.6f : 0.0f);
    s.triangles += static_cast<int>(mesh->triangleCount());
    piece.addComponent<MeshFilter>().mesh = mesh;
    piece.addComponent<MeshRenderer>();
    piece.transform().setPosition({std::sin(i * 0.35f) * 6.0f, 0, i * 30.0f});
    piece.transform().setEulerAngles({0, std::cos(i * 0.35f) * 8.0f, 0});
  }
}

/// One window at a time, kept while cases ask for the same size: opening many in
/// a row can exhaust the display's connections. Cases make their back end anew.
Window* sharedWindow(std::string& error, int width = 1280, int height = 720) {
  static std::unique_ptr<Window> window;
  if (window && window->width() == width && window->height() == height) return window.get();
  window.reset();
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.vsync = false;
  o.resizable = false;
  window = Window::open(o, error);
  return window.get();
}

/// The shared window and a fresh OpenGL back end, or null with the case skipped.
Window* openGl(benchmark::State& state, std::unique_ptr<RenderBackend>& backend, int width = 1280,
               int height = 720) {
  std::string error;
  Window* window = sharedWindow(error, width, height);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return nullptr;
  }
  backend = createOpenGLBackend(error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  return window;
}

void runFrames(benchmark::State& state, bool withRoad, bool shadows, int antiAliasing) {
  std::unique_ptr<RenderBackend> backend;
  Window* window = openGl(state, backend);
  if (!window) return;
  Scene s;
  s.world.setInputBackend(window->createInput());
  s.world.module<Rendering>().setBackend(std::move(backend));
  buildScene(s, withRoad);
  auto levels = s.rendering->qualityLevels();
  for (auto& l : levels) l.antiAliasing = antiAliasing;
  s.rendering->setQualityLevels(levels);
  s.rendering->setQualityLevel(shadows ? 1 : 0);
  for (int i = 0; i < 10; ++i) { // warm up: uploads, shader first use
    window->pollEvents();
    s.world.frame(1.0f / 60.0f);
    window->swapBuffers();
  }
  for (auto _ : state) {
    window->pollEvents();
    s.world.frame(1.0f / 60.0f);
    window->swapBuffers();
    s.rendering->backend().finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = s.triangles;
  state.counters["casters"] = s.rendering->lastFrameStats().shadowCasters;
  s.rendering->setBackend(nullptr);
  s.world.setInputBackend(nullptr);
}

void BM_RenderEmptyScene(benchmark::State& state) { runFrames(state, false, false, static_cast<int>(state.range(0))); }
BENCHMARK(BM_RenderEmptyScene)->ArgName("aa")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RenderRoad(benchmark::State& state) {
  runFrames(state, true, state.range(0) != 0, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_RenderRoad)
    ->ArgNames({"shadows", "aa"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

namespace {
using namespace engine;

/// The front end alone (culling, sorting, shadow fit) with the null back end, against
/// a world frame of the same scene without a camera.
void BM_RenderFrontEndNull(benchmark::State& state) {
  Scene s;
  buildScene(s, true);
  s.rendering->setBackend(std::make_unique<NullRenderBackend>(true)); // builds the views it drops
  Camera* cam = s.world.findObjectOfType<Camera>();
  if (state.range(0) == 0 && cam) cam->setEnabled(false);
  for (int i = 0; i < 10; ++i) s.world.frame(1.0f / 60.0f);
  for (auto _ : state) s.world.frame(1.0f / 60.0f);
  state.counters["views"] = s.rendering->lastFrameStats().views;
}
BENCHMARK(BM_RenderFrontEndNull)->ArgName("camera")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

#include "content/Content.h"
#include "content/road/StageRoadStyle.h"
#include "content/scenes/RoadTestScene.h"

namespace {
using namespace engine;

/// The road test scene on a stage's road, with or without its scenery.
void loadRoadTest(World& world, const char* stage, bool scenery) {
  const content::StageRoadStyle* style = &content::stageRoadStyle(stage);
  world.sceneRegistry().add("road-test-bench", [style, scenery](World& w) {
    content::buildRoadTestScene(w, *style, scenery);
  });
  world.loadScene("road-test-bench");
}

void countRendering(benchmark::State& state, World& world, Rendering& rendering) {
  const RenderStats& stats = rendering.lastFrameStats();
  state.counters["draws"] = stats.meshDraws;
  state.counters["triangles"] = stats.triangles;
  state.counters["casters"] = stats.shadowCasters;
  state.counters["renderers"] = static_cast<double>(world.findObjectsOfType<MeshRenderer>().size());
}

/// Frames of a scene in the shared window (1280x720 unless asked), once `warmUp`
/// frames have laid the first road pieces and uploaded what they draw.
void runSceneFrames(benchmark::State& state, int warmUp, const std::function<void(World&, Rendering&)>& load,
                    int width = 1280, int height = 720) {
  std::unique_ptr<RenderBackend> backend;
  Window* window = openGl(state, backend, width, height);
  if (!window) return;
  bench_support::ServicedWorld world;
  world.setInputBackend(window->createInput());
  Rendering& rendering = world.module<Rendering>();
  rendering.setBackend(std::move(backend));
  load(world, rendering);
  using Clock = std::chrono::steady_clock;
  // The automatic scale hears of every frame, as in the game's own loop.
  auto frame = [&] {
    const Clock::time_point start = Clock::now();
    window->pollEvents();
    world.frame(1.0f / 60.0f);
    window->swapBuffers();
    rendering.backend().finish();
    rendering.reportFrameTime(std::chrono::duration<float>(Clock::now() - start).count(), 1.0f / 60.0f);
  };
  for (int i = 0; i < warmUp; ++i) frame();
  double scaleSum = 0.0;
  for (auto _ : state) {
    frame();
    scaleSum += rendering.renderScale();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["scale"] = state.iterations() > 0 ? scaleSum / static_cast<double>(state.iterations()) : 0.0;
  countRendering(state, world, rendering);
  rendering.setBackend(nullptr);
  world.setInputBackend(nullptr);
}

/// The real road test scene at 1280x720: the road generator's own pieces (about
/// 15 laid at once), walls, ground and sky, as the walker drives on; shadows off
/// and on, with the default anti-aliasing, with and without the stage's scenery
/// (forest: trees, rocks; tokyo2: lit buildings, lamps). Compare with
/// BM_RenderEmptyScene/aa:1 and the same case without scenery.
void BM_RenderRoadTestScene(benchmark::State& state) {
  runSceneFrames(state, 240, [&state](World& world, Rendering& rendering) {
    rendering.setQualityLevel(state.range(0) != 0 ? 1 : 0);
    loadRoadTest(world, state.range(2) != 0 ? "tokyo2" : "forest", state.range(1) != 0);
  });
}
BENCHMARK(BM_RenderRoadTestScene)
    ->ArgNames({"shadows", "scenery", "tokyo"})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

/// The drive scene at 1280x720 with the default quality, its 3D view drawn at a
/// fixed fraction of the window (percent) and stretched; scale:100 is the baseline.
/// On two cores: taskset -c 0,1 env LP_NUM_THREADS=2 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run ...
void BM_RenderDriveScale(benchmark::State& state) {
  runSceneFrames(state, 120, [&state](World& world, Rendering& rendering) {
    rendering.setRenderScale(static_cast<float>(state.range(0)) / 100.0f);
    content::registerScenes(world.sceneRegistry());
    world.loadScene("drive");
  });
}
BENCHMARK(BM_RenderDriveScale)->ArgName("scale")->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

/// The forest as a player sees it on a weak machine: cruise-forest (the ae86 drifting
/// along the stage's road by itself, with its scenery, chase camera, smoke and
/// marks) in a portrait 540x960 and a landscape 1280x720 window, its 3D view at a
/// fixed fraction of each side (percent) or with the automatic scale (0) that a
/// window uses, whose mean the "scale" counter gives. scale:100 of the same size is
/// the baseline; the aim is 60 fps (16.7 ms) with the automatic scale at 0.75 or more
/// on two software cores:
///   taskset -c 0,1 env LP_NUM_THREADS=2 LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24"
///     build/bench/bin/velora_bench --benchmark_filter=RenderCruiseForest   (one command)
void BM_RenderCruiseForest(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const int scale = static_cast<int>(state.range(2));
  // The automatic scale starts at full size and steps down: it gets time to settle.
  runSceneFrames(
      state, scale > 0 ? 120 : 600,
      [scale](World& world, Rendering& rendering) {
        if (scale > 0) rendering.setRenderScale(static_cast<float>(scale) / 100.0f);
        else rendering.setAutoRenderScale(true);
        content::registerScenes(world.sceneRegistry());
        world.loadScene("cruise-forest");
      },
      width, height);
}
BENCHMARK(BM_RenderCruiseForest)
    ->ArgNames({"w", "h", "scale"})
    ->Args({540, 960, 100})
    ->Args({540, 960, 75})
    ->Args({540, 960, 0})
    ->Args({1280, 720, 100})
    ->Args({1280, 720, 75})
    ->Args({1280, 720, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(6.0);

/// The road test scene's frame with the null back end (headless): the walk, the road's
/// work, physics (the front end builds no views for it), and the scenery's share of
/// it, laying and removing pieces with their props included.
void BM_RoadTestSceneFrameNull(benchmark::State& state) {
  bench_support::ServicedWorld world;
  Rendering& rendering = world.module<Rendering>();
  loadRoadTest(world, state.range(1) != 0 ? "tokyo2" : "forest", state.range(0) != 0);
  for (int i = 0; i < 240; ++i) world.frame(1.0f / 60.0f);
  for (auto _ : state) world.frame(1.0f / 60.0f);
  countRendering(state, world, rendering);
}
BENCHMARK(BM_RoadTestSceneFrameNull)
    ->ArgNames({"scenery", "tokyo"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

} // namespace
