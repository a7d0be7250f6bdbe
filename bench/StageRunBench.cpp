// A whole stage run headless, as the autopilot plays it: simulated seconds per
// wall-clock second, with each frame's cost split into physics (the simulation
// and every physics-step callback), the road, the score and the rest. After a crash
// the run is continued from the farthest piece, so it goes on for as long as asked.
// Baselines in the same program: the stage's road alone (a scripted walker, no car)
// and the drive scene. Also an hour of a stage run, with the slowest frame of road
// work in it. Every run records itself: beside the plain forest run, the same run
// with its recorder taken away (the baseline of recording's cost) and with the
// ghost of an earlier run of it on the road.
#include "AllocationCounter.h"
#include "StageRunWorld.h"

#include "car/CarSuspension.h"
#include "content/cars/Autopilot.h"
#include "game/ScoreController.h"
#include "game/StageConfig.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"
#include "car/CarController.h"
#include "content/cars/GhostCarModel.h"
#include "records/PoseTrack.h"
#include "replay/GhostCar.h"
#include "replay/RunRecorder.h"

#include "engine/core/FrameProfiler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using bench_support::StageRunWorld;
using Clock = std::chrono::steady_clock;
using Phase = engine::FrameProfiler::Phase;
constexpr float kFrame = bench_support::kStageFrame;

void Report(benchmark::State& state, const engine::FrameProfiler& p, double wallSeconds, long frames) {
  const double simulated = static_cast<double>(frames) * kFrame;
  const double physics = p.seconds(Phase::physicsStep) + p.seconds(Phase::simulation);
  const double road = p.secondsOf<velora::RoadGenerator>(Phase::update);
  const double score = p.secondsOf<velora::ScoreController>(Phase::update);
  const double perFrame = 1e6 / static_cast<double>(std::max(1L, p.frames()));
  state.counters["sim_x_realtime"] = simulated / wallSeconds;
  state.counters["frame_us"] = p.frameSeconds() * perFrame;
  state.counters["physics_us"] = physics * perFrame;
  state.counters["road_us"] = road * perFrame;
  state.counters["score_us"] = score * perFrame;
  state.counters["rest_us"] = (p.frameSeconds() - physics - road - score) * perFrame;
  // What dominates: inside physics, the simulation and the rays (four wheels, the
  // tracker); outside it, the null renderer's culling and the autopilot.
  state.counters["physics_simulation_us"] = p.seconds(Phase::simulation) * perFrame;
  state.counters["physics_wheel_rays_us"] = p.secondsOf<velora::CarSuspension>(Phase::physicsStep) * perFrame;
  state.counters["physics_tracker_us"] = p.secondsOf<velora::CarTracker>(Phase::physicsStep) * perFrame;
  state.counters["rest_render_us"] = p.seconds(Phase::render) * perFrame;
  state.counters["rest_autopilot_us"] = p.secondsOf<content::Autopilot>(Phase::update) * perFrame;
  // Recording the run, and drawing the ghost of an earlier one along.
  state.counters["recorder_us"] = (p.secondsOf<velora::RunRecorder>(Phase::lateUpdate) +
                                   p.secondsOf<velora::RunRecorder>(Phase::physicsStep)) * perFrame;
  state.counters["ghost_us"] = (p.secondsOf<velora::GhostCar>(Phase::lateUpdate) +
                                p.secondsOf<velora::GhostCar>(Phase::physicsStep)) * perFrame;
}

enum class Extra { recorded, unrecorded, ghost };

/// The poses of a forest run of this many frames, as its recorder kept them.
std::vector<velora::GhostPose> RecordedPoses(const char* scene, long frames) {
  StageRunWorld earlier(scene, content::AutopilotSkill::skilled());
  for (long i = 0; i < frames; ++i) earlier.Frame();
  std::vector<velora::GhostPose> poses;
  if (auto* recorder = earlier.world.findObjectOfType<velora::RunRecorder>())
    velora::DecodePoseTrack(recorder->Recording().poses, poses);
  return poses;
}

void StageRun(benchmark::State& state, const char* scene, bool autopilot, Extra extra = Extra::recorded) {
  // The ghost's run is long enough to last the whole benchmark.
  std::vector<velora::GhostPose> ghostPoses;
  if (extra == Extra::ghost) ghostPoses = RecordedPoses(scene, 120 + 2 * static_cast<long>(state.max_iterations) + 60);
  StageRunWorld run(scene, autopilot ? std::optional(content::AutopilotSkill::skilled()) : std::nullopt);
  if (extra == Extra::unrecorded)
    if (auto* recorder = run.world.findObjectOfType<velora::RunRecorder>()) run.world.destroy(recorder->gameObject());
  if (extra == Extra::ghost) {
    auto* car = run.world.findObjectOfType<velora::CarController>();
    auto* score = run.world.findObjectOfType<velora::ScoreController>();
    if (car && car->GetCarConfiguration())
      content::addGhostCar(run.world, *car->GetCarConfiguration(), std::move(ghostPoses), score);
    else
      state.SkipWithError("no car to race a ghost beside");
  }
  for (int i = 0; i < 120; ++i) run.Frame(); // the first pieces, warm buffers
  // Untimed first: the frame rate alone; then the same length again with the split.
  // A quiet frame lays and removes no piece, and neither did the two before it (a
  // new piece's scenery is placed and its colliders are built in the frames after),
  // and the run neither ends nor is continued in it.
  long frames = 0, quietFrames = 0, sinceChange = 0;
  std::uint64_t quietAllocations = 0;
  auto* road = run.world.findObjectOfType<velora::RoadGenerator>();
  const auto t0 = Clock::now();
  for (auto _ : state) {
    const long pieces = road ? road->PiecesLaid() + road->PiecesRemoved() : 0;
    const bool wasIn = run.InGame();
    const std::uint64_t before = benchutil::AllocationCount();
    run.Frame();
    const std::uint64_t used = benchutil::AllocationCount() - before;
    const bool changed = (road && road->PiecesLaid() + road->PiecesRemoved() != pieces) || wasIn != run.InGame() ||
                         !run.InGame();
    sinceChange = changed ? 0 : sinceChange + 1;
    if (sinceChange > 2) {
      quietAllocations += used;
      ++quietFrames;
    }
    ++frames;
  }
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  state.counters["allocs_per_quiet_frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
  engine::FrameProfiler profiler;
  run.world.setProfiler(&profiler);
  for (long i = 0; i < frames; ++i) run.Frame();
  run.world.setProfiler(nullptr);
  Report(state, profiler, wall, frames);
}

/// An hour of a run. At the stage's own top speed the autopilot meets a bend it
/// cannot take, crashes, is put back before it and crashes there again, so the road
/// stops growing; topSpeed below 1 slows the car until it drives the hour through.
void StageRunHour(benchmark::State& state, const char* scene, float topSpeed) {
  for (auto _ : state) {
    StageRunWorld run(scene, content::AutopilotSkill::skilled());
    if (auto* stage = const_cast<velora::StageConfig*>(run.game->Stage())) stage->CarTopSpeedMultiplier *= topSpeed;
    engine::FrameProfiler profiler;
    run.world.setProfiler(&profiler);
    double slowestRoad = 0.0, before = 0.0;
    long crashes = 0;
    const auto t0 = Clock::now();
    for (long frame = 0; frame < 60L * 3600; ++frame) {
      const bool wasIn = run.InGame();
      run.Frame();
      const double road = profiler.secondsOf<velora::RoadGenerator>(Phase::update);
      slowestRoad = std::max(slowestRoad, road - before);
      before = road;
      if (wasIn && !run.InGame()) ++crashes;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    run.world.setProfiler(nullptr);
    Report(state, profiler, wall, 60L * 3600);
    state.counters["road_us_slowest"] = slowestRoad * 1e6;
    state.counters["crashes"] = static_cast<double>(crashes);
    if (auto* road = run.world.findObjectOfType<velora::RoadGenerator>())
      state.counters["pieces_laid"] = static_cast<double>(road->PiecesLaid());
    if (auto* stage = const_cast<velora::StageConfig*>(run.game->Stage())) stage->CarTopSpeedMultiplier /= topSpeed;
  }
}

} // namespace

BENCHMARK_CAPTURE(StageRun, forest, "forest", true)->Name("BM_StageRun/forest")->Iterations(36000);
BENCHMARK_CAPTURE(StageRun, forest_unrecorded, "forest", true, Extra::unrecorded)
    ->Name("BM_StageRun/forest_unrecorded")
    ->Iterations(36000);
BENCHMARK_CAPTURE(StageRun, forest_ghost, "forest", true, Extra::ghost)->Name("BM_StageRun/forest_with_ghost")->Iterations(36000);
BENCHMARK_CAPTURE(StageRun, canyon, "canyon", true)->Name("BM_StageRun/canyon")->Iterations(36000);
BENCHMARK_CAPTURE(StageRun, road_alone, "road-test-forest", false)->Name("BM_StageRun/road_alone")->Iterations(36000);
BENCHMARK_CAPTURE(StageRun, drive_scene, "drive", false)->Name("BM_StageRun/drive_scene")->Iterations(36000);
BENCHMARK_CAPTURE(StageRunHour, forest, "forest", 1.0f)->Name("BM_StageRun_OneHour/forest")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StageRunHour, forest_slower, "forest", 0.6f)
    ->Name("BM_StageRun_OneHour/forest_top_speed_0.6")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
