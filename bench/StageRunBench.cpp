// A whole stage run headless, as the autopilot plays it: simulated seconds per
// wall-clock second, with each frame's cost split into physics (the simulation
// and every physics-step callback), the road, the score and the rest. After a crash
// the run is continued from the farthest piece, so it goes on for as long as asked.
// Baselines in the same program: the stage's road alone (a scripted walker, no car)
// and the drive scene. Also an hour of a stage run, with the slowest frame of road
// work in it.
#include "bench/BenchWorld.h"
#include "AllocationCounter.h"

#include "app/GameSystems.h"
#include "content/Content.h"
#include "content/LaunchOptions.h"
#include "content/systems/SystemsTemplate.h"
#include "game/GameController.h"
#include "car/CarSuspension.h"
#include "car/CarFriction.h"
#include "car/CarDrivetrain.h"
#include "car/CarController.h"
#include "car/CarInputController.h"
#include "car/TouchInput.h"
#include "game/CarCollisionCheck.h"
#include "content/cars/Autopilot.h"
#include "road/CarTracker.h"
#include "game/GameStateController.h"
#include "game/ScoreController.h"
#include "road/RoadGenerator.h"

#include "engine/core/FrameProfiler.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ostream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using Phase = engine::FrameProfiler::Phase;
constexpr float kFrame = 1.0f / 60.0f;

/// A stage scene with the game's systems and the autopilot; continues after every crash.
struct StageRunWorld {
  bench_support::ServicedWorld world;
  velora::GameController* game = nullptr;
  int afterCrash = 0;

  explicit StageRunWorld(const std::string& scene, bool autopilot = true) {
    engine::log::setEcho(false);
    content::registerScenes(world.sceneRegistry());
    auto& launch = world.addModule(std::make_unique<content::LaunchOptions>());
    launch.seed = 7;
    static std::ostream nowhere(nullptr); // the scenes' reports are not the figures here
    launch.output = &nowhere;
    if (autopilot) launch.autopilot = content::AutopilotSkill::skilled();
    content::SystemsConfig config;
    config.developmentCoins = false;
    content::installGameSystems(world, config).CreateSystems();
    world.loadScene(scene);
    world.frame(kFrame);
    game = world.findObjectOfType<velora::GameController>();
    if (game) game->maxRunRetries = INT_MAX;
    engine::log::setEcho(true);
  }
  void Frame() {
    world.frame(kFrame);
    if (!game || game->StateController()->State() == velora::GameState::inGame) {
      afterCrash = 0;
    } else if (++afterCrash == 120) { // two seconds of the crash, then a continue
      game->RestartCurrentRun();
    }
  }
};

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
  state.counters["sim_us"] = p.seconds(Phase::simulation) * perFrame;
  state.counters["x_susp"] = p.secondsOf<velora::CarSuspension>(Phase::physicsStep) * perFrame;
  state.counters["x_track"] = p.secondsOf<velora::CarTracker>(Phase::physicsStep) * perFrame;
  state.counters["x_fric"] = p.secondsOf<velora::CarFriction>(Phase::physicsStep) * perFrame;
  state.counters["x_drive"] = p.secondsOf<velora::CarDrivetrain>(Phase::physicsStep) * perFrame;
  state.counters["x_ctrl"] = (p.secondsOf<velora::CarController>(Phase::physicsStep) + p.secondsOf<velora::CarController>(Phase::update)) * perFrame;
  state.counters["x_game"] = p.secondsOf<velora::GameController>(Phase::physicsStep) * perFrame;
  state.counters["x_crash"] = p.secondsOf<velora::CarCollisionCheck>(Phase::physicsStep) * perFrame;
  state.counters["x_pilot"] = p.secondsOf<content::Autopilot>(Phase::update) * perFrame;
  state.counters["x_input"] = (p.secondsOf<velora::CarInputController>(Phase::update) + p.secondsOf<velora::TouchInput>(Phase::update)) * perFrame;
  state.counters["x_late"] = p.seconds(Phase::lateUpdate) * perFrame;
  state.counters["x_update"] = p.seconds(Phase::update) * perFrame;
  state.counters["x_routines"] = p.seconds(Phase::routines) * perFrame;
  state.counters["x_render"] = p.seconds(Phase::render) * perFrame;
}

void StageRun(benchmark::State& state, const char* scene, bool autopilot) {
  StageRunWorld run(scene, autopilot);
  for (int i = 0; i < 120; ++i) run.Frame(); // the first pieces, warm buffers
  // Untimed first: the frame rate alone; then the same length again with the split.
  long frames = 0, quietFrames = 0;
  std::uint64_t quietAllocations = 0;
  auto* road = run.world.findObjectOfType<velora::RoadGenerator>();
  const auto t0 = Clock::now();
  for (auto _ : state) {
    const long pieces = road ? road->PiecesLaid() + road->PiecesRemoved() : 0;
    const std::uint64_t before = benchutil::AllocationCount();
    run.Frame();
    const std::uint64_t used = benchutil::AllocationCount() - before;
    if (!road || road->PiecesLaid() + road->PiecesRemoved() == pieces) {
      quietAllocations += used;
      ++quietFrames;
    }
    ++frames;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  state.counters["allocs_per_quiet_frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
  engine::FrameProfiler profiler;
  run.world.setProfiler(&profiler);
  for (long i = 0; i < frames; ++i) run.Frame();
  run.world.setProfiler(nullptr);
  Report(state, profiler, wall, frames);
}

void StageRunHour(benchmark::State& state, const char* scene) {
  for (auto _ : state) {
    StageRunWorld run(scene);
    engine::FrameProfiler profiler;
    run.world.setProfiler(&profiler);
    double slowestRoad = 0.0, before = 0.0;
    long crashes = 0;
    const auto t0 = Clock::now();
    for (long frame = 0; frame < 60L * 3600; ++frame) {
      const bool wasIn = run.game->StateController()->State() == velora::GameState::inGame;
      run.Frame();
      const double road = profiler.secondsOf<velora::RoadGenerator>(Phase::update);
      slowestRoad = std::max(slowestRoad, road - before);
      before = road;
      if (wasIn && run.game->StateController()->State() != velora::GameState::inGame) ++crashes;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    run.world.setProfiler(nullptr);
    Report(state, profiler, wall, 60L * 3600);
    state.counters["road_us_slowest"] = slowestRoad * 1e6;
    state.counters["crashes"] = static_cast<double>(crashes);
    if (auto* road = run.world.findObjectOfType<velora::RoadGenerator>())
      state.counters["pieces_laid"] = static_cast<double>(road->PiecesLaid());
  }
}

} // namespace

BENCHMARK_CAPTURE(StageRun, forest, "forest", true)->Name("BM_StageRun/forest")->Iterations(36000);
BENCHMARK_CAPTURE(StageRun, canyon, "canyon", true)->Name("BM_StageRun/canyon")->Iterations(36000);
BENCHMARK_CAPTURE(StageRun, road_alone, "road-test-forest", false)->Name("BM_StageRun/road_alone")->Iterations(36000);
BENCHMARK_CAPTURE(StageRun, drive_scene, "drive", false)->Name("BM_StageRun/drive_scene")->Iterations(36000);
BENCHMARK_CAPTURE(StageRunHour, forest, "forest")->Name("BM_StageRun_OneHour/forest")->Iterations(1)->Unit(benchmark::kMillisecond);
