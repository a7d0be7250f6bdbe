// A whole frame of the default scene, headless with the null renderer: the car on
// the endless road, steered left and right by scripted keys. Reports the frame
// time and how often the frame touches the heap, split into frames where the road
// laid or removed a piece and the quiet frames in between (which should allocate
// nothing). The baseline in the same run is an empty world's frame.
#include "BenchWorld.h"
#include "AllocationCounter.h"

#include "content/Content.h"
#include "road/RoadGenerator.h"

#include "engine/core/ScriptedInput.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {
using namespace engine;

void BM_EmptyWorldFrame(benchmark::State& state) {
  World world;
  for (auto _ : state) world.frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyWorldFrame);

void BM_DriveSceneFrame(benchmark::State& state) {
  bench_support::ServicedWorld world;
  content::registerScenes(world.sceneRegistry());
  auto input = std::make_unique<ScriptedInput>();
  // Weave: two seconds on each side, so the car keeps to the road for a while.
  input->everyFrame([](InputState& s, long frame) {
    const bool right = (frame / 120) % 2 == 0;
    s.keyHeld[static_cast<int>(Key::right)] = right;
    s.keyHeld[static_cast<int>(Key::left)] = !right;
  });
  world.setInputBackend(std::move(input));
  world.loadScene("drive");
  for (int i = 0; i < 120; ++i) world.frame(1.0f / 60.0f); // warm up: first pieces, buffers
  auto* generator = world.findObjectOfType<velora::RoadGenerator>();

  std::uint64_t quietAllocations = 0, busyAllocations = 0;
  long quietFrames = 0, busyFrames = 0;
  for (auto _ : state) {
    const long pieces = generator ? generator->PiecesLaid() + generator->PiecesRemoved() : 0;
    const std::uint64_t before = benchutil::AllocationCount();
    world.frame(1.0f / 60.0f);
    const std::uint64_t used = benchutil::AllocationCount() - before;
    const long after = generator ? generator->PiecesLaid() + generator->PiecesRemoved() : 0;
    if (after != pieces) {
      busyAllocations += used;
      ++busyFrames;
    } else {
      quietAllocations += used;
      ++quietFrames;
    }
  }
  state.counters["allocs_per_quiet_frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
  state.counters["allocs_per_road_event_frame"] =
      busyFrames ? static_cast<double>(busyAllocations) / static_cast<double>(busyFrames) : 0.0;
  state.counters["road_event_frames"] = static_cast<double>(busyFrames);
}
BENCHMARK(BM_DriveSceneFrame)->Iterations(3000);

} // namespace
