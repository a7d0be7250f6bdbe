// What the virtual finger and the visibility callbacks cost a frame, and that
// neither touches the heap once warm. Baselines in the same run: sampling input
// with nothing held, and the same flipping view of boxes that nobody listens to.
#include "BenchWorld.h"
#include "AllocationCounter.h"

#include "engine/core/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <benchmark/benchmark.h>

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

void sampleInput(benchmark::State& state, bool steer) {
  ScriptedInput input;
  input.setScreenSize(1080, 1920);
  if (steer) {
    // Right, let go, left, let go, half a second each: the finger comes down,
    // slides, eases back and lifts over and over.
    input.everyFrame([](InputState& s, long frame) {
      const long phase = (frame / 30) % 4;
      s.keyHeld[static_cast<int>(Key::right)] = phase == 0;
      s.keyHeld[static_cast<int>(Key::left)] = phase == 2;
    });
  }
  InputState s;
  long frame = 0;
  for (int i = 0; i < 240; ++i) input.sample(s, ++frame, kFrame);
  const std::uint64_t before = benchutil::AllocationCount();
  for (auto _ : state) {
    input.sample(s, ++frame, kFrame);
    benchmark::DoNotOptimize(s.touches.data());
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(benchutil::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_InputSample_NothingHeld(benchmark::State& state) { sampleInput(state, false); }
BENCHMARK(BM_InputSample_NothingHeld);

void BM_InputSample_VirtualFingerWeaving(benchmark::State& state) { sampleInput(state, true); }
BENCHMARK(BM_InputSample_VirtualFingerWeaving);

struct Listener : Component {
  int changes = 0;
  void onBecameVisible() override { ++changes; }
  void onBecameInvisible() override { ++changes; }
};

/// 500 boxes ahead of a camera that looks away and back every frame, so every
/// box changes visibility every frame; with listen, each box has a listener.
void renderBoxes(benchmark::State& state, bool listen) {
  bench_support::ServicedWorld world;
  MeshBuilder b;
  b.box(Vec3(0.0f), Vec3(0.5f), color::white);
  MeshPtr mesh = b.build("box");
  for (int i = 0; i < 500; ++i) {
    GameObject& o = world.createObject("box");
    o.transform().setPosition(Vec3(static_cast<float>(i % 25) - 12.0f, static_cast<float>(i / 25) * 0.5f, 30.0f));
    o.addComponent<MeshFilter>().mesh = mesh;
    o.addComponent<MeshRenderer>();
    if (listen) o.addComponent<Listener>();
  }
  Camera& camera = world.createObject("camera").addComponent<Camera>();
  bool away = false;
  auto frame = [&] {
    away = !away;
    camera.transform().setEulerAngles(Vec3(0.0f, away ? 180.0f : 0.0f, 0.0f));
    world.frame(kFrame);
  };
  for (int i = 0; i < 60; ++i) frame();
  const std::uint64_t before = benchutil::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(benchutil::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_RenderFrame_500BoxesFlipping_NoListeners(benchmark::State& state) { renderBoxes(state, false); }
BENCHMARK(BM_RenderFrame_500BoxesFlipping_NoListeners);

void BM_RenderFrame_500BoxesFlipping_500Listeners(benchmark::State& state) { renderBoxes(state, true); }
BENCHMARK(BM_RenderFrame_500BoxesFlipping_500Listeners);

} // namespace
