// What the in-game screens cost in a stage run, headless as the autopilot plays
// the forest: the same run with the HUD, the game-over screen and the pause
// overlay, and without them (their canvases taken away after the first frame).
// Per frame: the whole frame, the screens' own components (the HUD presenter and
// view, its rows, pops, slides and steering bar, the game-over views) and the
// render phase, where the null renderer lays the interface out and batches it;
// and heap allocations in quiet frames (no road piece laid or removed around
// them, the run going on) once the run has gone half a minute: by then every
// sign, bonus row and digit has been drawn once, and a first drawing builds its
// mesh and glyphs (first_draw_allocs counts what the quiet frames before took).
#include "AllocationCounter.h"
#include "StageRunWorld.h"

#include "road/RoadGenerator.h"
#include "ui/ContinueRunAdPopup.h"
#include "ui/GameOverUIView.h"
#include "ui/GameOver_DoubleCoinsAdButton.h"
#include "ui/GameUIBonusView.h"
#include "ui/GameUIPresenter.h"
#include "ui/GameUIView.h"
#include "ui/SteeringSlider.h"
#include "ui/TextPop.h"
#include "ui/TextSetHighScore.h"
#include "ui/UISlide.h"

#include "engine/core/FrameProfiler.h"

#include <benchmark/benchmark.h>

namespace {

using bench_support::StageRunWorld;
using Phase = engine::FrameProfiler::Phase;

double ScreenSeconds(const engine::FrameProfiler& p) {
  double s = 0.0;
  for (Phase phase : {Phase::update, Phase::lateUpdate})
    s += p.secondsOf<velora::GameUIPresenter>(phase) + p.secondsOf<velora::GameUIView>(phase) +
         p.secondsOf<velora::GameUIBonusView>(phase) + p.secondsOf<velora::SteeringSlider>(phase) +
         p.secondsOf<velora::TextPop>(phase) + p.secondsOf<velora::UISlide>(phase) +
         p.secondsOf<velora::GameOverUIView>(phase) + p.secondsOf<velora::ContinueRunAdPopup>(phase) +
         p.secondsOf<velora::GameOver_DoubleCoinsAdButton>(phase);
  return s;
}

void StageRunHud(benchmark::State& state, bool withScreens) {
  StageRunWorld run("forest", content::AutopilotSkill::skilled());
  if (!withScreens)
    for (const char* name : {"GameUI", "SteeringCanvas", "WorldUI", "GameOverUI", "PauseUI"})
      if (engine::GameObject* o = run.world.find(name)) run.world.destroy(*o);
  for (int i = 0; i < 120; ++i) run.Frame();
  constexpr long kFirstDrawFrames = 30 * 60 - 120;
  auto* road = run.world.findObjectOfType<velora::RoadGenerator>();
  engine::FrameProfiler profiler;
  run.world.setProfiler(&profiler);
  long quietFrames = 0, sinceChange = 0;
  std::uint64_t quietAllocations = 0, firstDrawAllocations = 0;
  long frame = 0;
  for (auto _ : state) {
    const long pieces = road ? road->PiecesLaid() + road->PiecesRemoved() : 0;
    const bool wasIn = run.InGame();
    const std::uint64_t before = benchutil::AllocationCount();
    run.Frame();
    const std::uint64_t used = benchutil::AllocationCount() - before;
    const bool changed = (road && road->PiecesLaid() + road->PiecesRemoved() != pieces) || wasIn != run.InGame() ||
                         !run.InGame();
    sinceChange = changed ? 0 : sinceChange + 1;
    const bool firstDraws = frame++ < kFirstDrawFrames;
    if (sinceChange > 2 && firstDraws) {
      firstDrawAllocations += used;
    } else if (sinceChange > 2) {
      quietAllocations += used;
      ++quietFrames;
    }
  }
  run.world.setProfiler(nullptr);
  const double perFrame = 1e6 / static_cast<double>(std::max(1L, profiler.frames()));
  state.counters["frame_us"] = profiler.frameSeconds() * perFrame;
  state.counters["screens_components_us"] = ScreenSeconds(profiler) * perFrame;
  state.counters["render_us"] = profiler.seconds(Phase::render) * perFrame;
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  state.counters["first_draw_allocs"] = static_cast<double>(firstDrawAllocations);
  state.counters["allocs_per_quiet_frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
}

} // namespace

BENCHMARK_CAPTURE(StageRunHud, with_hud, true)->Name("BM_StageRun_Hud/with_hud")->Iterations(9000);
BENCHMARK_CAPTURE(StageRunHud, without_hud, false)->Name("BM_StageRun_Hud/without_hud")->Iterations(9000);
