// An hour of a forest run recorded, then replayed from its recording alone: the
// replay's summary line against the run's (identical = 1), the recording's size
// per minute of play and the replay's speed. The autopilot drives at 0.6 of the
// stage's top speed, so it drives the hour through (continued two seconds after
// each crash). VELORA_BENCH_RUN_OUT=FILE also writes the hour's recording there,
// for `velora --headless --replay FILE`.

#include "content/Content.h"
#include "content/common/LaunchOptions.h"
#include "content/scenes/RunReport.h"
#include "content/systems/SystemsTemplate.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "game/StageConfig.h"
#include "records/RecordingWriter.h"
#include "replay/RunArchive.h"
#include "replay/RunReplayer.h"

#include "engine/Services.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr long kHour = 60L * 3600;

struct Played {
  std::string line;
  std::shared_ptr<const velora::RunRecording> recording;
  double wallSeconds = 0.0;
};

/// A forest run of `frames` frames, driven by the autopilot, or by `replay` when given,
/// on a data folder of its own as a player's run is (its record is saved, and says so).
Played Play(long frames, float topSpeed, std::shared_ptr<const velora::RunRecording> replay) {
  engine::log::setEcho(false);
  std::string folder = (std::filesystem::temp_directory_path() / "velora-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return {};
  struct Removed {
    std::string path;
    ~Removed() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } removed{folder};
  engine::World world;
  engine::addEngineServices(world, {folder});
  content::registerScenes(world.sceneRegistry());
  auto& launch = world.addModule(std::make_unique<content::LaunchOptions>());
  launch.seed = 7;
  if (!replay) launch.autopilot = content::AutopilotSkill::skilled();
  static std::ostream nowhere(nullptr);
  launch.output = &nowhere;
  content::SystemsConfig config;
  config.developmentCoins = false;
  content::installGameSystems(world, config).CreateSystems();
  auto* stage = const_cast<velora::StageConfig*>(velora::FindStageConfig(world, "forest"));
  if (stage) stage->CarTopSpeedMultiplier *= topSpeed;
  if (replay) velora::RunArchive::Instance(world)->SetRequest({"forest", replay->seed, -1, std::nullopt, replay});
  world.loadScene("forest");
  const auto t0 = Clock::now();
  world.frame(kFrame);
  auto* game = world.findObjectOfType<velora::GameController>();
  if (game) game->maxRunRetries = INT_MAX;
  int afterCrash = 0;
  for (long f = 1; f < frames; ++f) {
    world.frame(kFrame);
    if (replay || !game) continue;
    if (game->StateController()->State() == velora::GameState::inGame) afterCrash = 0;
    else if (++afterCrash == 120) game->RestartCurrentRun();
  }
  Played p;
  p.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
  std::ostringstream out;
  content::leaveStageAndReport(world, out);
  p.line = out.str();
  if (auto* archive = velora::RunArchive::Instance(world)) p.recording = archive->LastRun();
  if (stage) stage->CarTopSpeedMultiplier /= topSpeed;
  engine::log::setEcho(true);
  return p;
}

void ReplayHour(benchmark::State& state) {
  for (auto _ : state) {
    const Played run = Play(kHour, 0.6f, nullptr);
    if (!run.recording) {
      state.SkipWithError("the run left no recording");
      return;
    }
    const Played replay = Play(static_cast<long>(run.recording->Frames()), 0.6f, run.recording);
    const std::string file = velora::RecordingWriter::Write(*run.recording);
    if (const char* out = std::getenv("VELORA_BENCH_RUN_OUT")) {
      std::ofstream f(out, std::ios::binary | std::ios::trunc);
      f.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    const double minutes = static_cast<double>(run.recording->Frames()) / 3600.0;
    state.counters["identical"] = !run.line.empty() && run.line == replay.line ? 1.0 : 0.0;
    state.counters["minutes"] = minutes;
    state.counters["file_bytes"] = static_cast<double>(file.size());
    state.counters["bytes_per_minute"] = static_cast<double>(file.size()) / minutes;
    state.counters["finger_bytes_per_minute"] = static_cast<double>(run.recording->finger.bytes.size()) / minutes;
    state.counters["pose_bytes_per_minute"] = static_cast<double>(run.recording->poses.bytes.size()) / minutes;
    state.counters["events"] = static_cast<double>(run.recording->events.size());
    state.counters["run_sim_x_realtime"] = minutes * 60.0 / run.wallSeconds;
    state.counters["replay_sim_x_realtime"] = minutes * 60.0 / replay.wallSeconds;
    state.SetLabel(run.line.substr(0, run.line.size() ? run.line.size() - 1 : 0));
  }
}

} // namespace

BENCHMARK(ReplayHour)->Name("BM_Replay_OneHour/forest_top_speed_0.6")->Iterations(1)->Unit(benchmark::kMillisecond);
