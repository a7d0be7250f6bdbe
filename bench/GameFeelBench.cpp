// Game feel, as figures: how the autopilot drifts and scores on every stage, how
// long a beginner (the autopilot with a quarter-second reaction and a shaky hand)
// survives on the forest over 20 seeds and on every stage, whether a dearer stage
// pays more a minute than the cheaper ones, whether the beginner lives through
// every stage's first ten seconds, how many forest runs a new player needs for the
// first car and the second stage, how each car family drives, and how many of
// 1,000 runs with random steering end by falling out of the world. Each run lasts
// until its crash or the cap; nothing is continued.
#include "StageRunWorld.h"

#include "Utils/RandomUtil.h"
#include "car/CarController.h"
#include "content/cars/Autopilot.h"
#include "game/ScoreController.h"
#include "game/StageConfig.h"
#include "inventory/CarFamily.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/SyntheticTouchInput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

using bench_support::StageRunWorld;

struct RunFigures {
  double seconds = 0, score = 0, curveDrift = 0, meanSpeed = 0;
  bool fell = false;
  velora::RunEndCause end = velora::RunEndCause::none;
};

/// y below which a car has fallen out of the world.
constexpr float kFallen = -20.0f;

/// One run until its crash or the cap; topSpeed scales the stage's top speed for the
/// run; family names the car family driven (the ae86 when empty).
RunFigures Play(const char* stage, const content::AutopilotSkill& skill, std::uint64_t seed, float cap,
                float topSpeed = 1.0f, const std::string& family = {}) {
  StageRunWorld run(stage, skill, seed, family);
  run.continues = false;
  auto* record = const_cast<velora::StageConfig*>(run.game->Stage());
  const float ownTopSpeed = record ? record->CarTopSpeedMultiplier : 1.0f;
  if (record) record->CarTopSpeedMultiplier = ownTopSpeed * topSpeed;
  auto* car = run.world.findObjectOfType<velora::CarController>();
  RunFigures f;
  int frames = 0;
  double speed = 0;
  for (; frames < static_cast<int>(cap * 60.0f) && run.InGame(); ++frames) {
    run.Frame();
    f.fell = f.fell || car->transform().position().y < kFallen;
    speed += glm::length(car->GetVelocity());
  }
  f.meanSpeed = frames > 0 ? speed / frames : 0.0;
  f.seconds = frames / 60.0;
  f.score = run.world.findObjectOfType<velora::ScoreController>()->GetRunScore();
  f.curveDrift = run.world.findObjectOfType<content::Autopilot>()->figures().MeanCurveDriftDegrees();
  f.end = run.game->EndCause();
  if (record) record->CarTopSpeedMultiplier = ownTopSpeed;
  return f;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const double at = p * static_cast<double>(v.size() - 1);
  const std::size_t i = static_cast<std::size_t>(at);
  return i + 1 < v.size() ? v[i] + (v[i + 1] - v[i]) * (at - static_cast<double>(i)) : v[i];
}

struct Summary {
  double scorePerMinute = 0, medianSurvival = 0;
};

/// Survival, drift, score and speed of runs over seeds 1..seeds.
Summary Report(benchmark::State& state, const char* stage, const content::AutopilotSkill& skill, int seeds, float cap,
               float topSpeed = 1.0f, const std::string& family = {}) {
  std::vector<double> seconds;
  double score = 0, drift = 0, minutes = 0, speed = 0;
  int capped = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    const RunFigures f = Play(stage, skill, static_cast<std::uint64_t>(seed), cap, topSpeed, family);
    seconds.push_back(f.seconds);
    score += f.score;
    drift += f.curveDrift;
    minutes += f.seconds / 60.0;
    speed += f.meanSpeed;
    capped += f.end == velora::RunEndCause::none;
  }
  state.counters["curve_drift_deg_mean"] = drift / seeds;
  state.counters["score_per_minute"] = score / minutes;
  state.counters["speed_mean"] = speed / seeds;
  state.counters["survival_s_median"] = Percentile(seconds, 0.5);
  state.counters["survival_s_p10"] = Percentile(seconds, 0.1);
  state.counters["survival_s_p90"] = Percentile(seconds, 0.9);
  state.counters["survival_s_min"] = Percentile(seconds, 0.0);
  state.counters["survival_s_max"] = Percentile(seconds, 1.0);
  state.counters["reached_cap"] = capped;
  return {score / minutes, Percentile(seconds, 0.5)};
}

/// The figures of the price ordering, per skill and stage, as the stages' own
/// benchmarks found them (or found here when those were left out).
std::map<std::string, Summary>& Reported() {
  static std::map<std::string, Summary> reported;
  return reported;
}

void Autopilot(benchmark::State& state, const char* stage) {
  for (auto _ : state)
    Reported()[std::string("autopilot/") + stage] = Report(state, stage, content::AutopilotSkill::skilled(), 10, 300.0f);
}

/// The beginner on the forest; topSpeed below 1 shows what a slower car would do.
void Novice(benchmark::State& state, float topSpeed) {
  for (auto _ : state) Report(state, "forest", content::AutopilotSkill::novice(), 20, 600.0f, topSpeed);
}

/// The beginner on each stage, over fewer seeds and a shorter cap.
void NoviceOn(benchmark::State& state, const char* stage) {
  for (auto _ : state)
    Reported()[std::string("novice/") + stage] = Report(state, stage, content::AutopilotSkill::novice(), 10, 300.0f);
}

/// The first ten seconds of a stage, by the beginner on seeds 1 to 20: none may end.
void FairStart(benchmark::State& state, const char* stage) {
  for (auto _ : state) {
    int ended = 0;
    double earliest = 10.0;
    for (int seed = 1; seed <= 20; ++seed) {
      const RunFigures f = Play(stage, content::AutopilotSkill::novice(), static_cast<std::uint64_t>(seed), 10.0f);
      if (f.end != velora::RunEndCause::none) {
        ++ended;
        earliest = std::min(earliest, f.seconds);
      }
    }
    state.counters["ended_in_10_s"] = ended;
    state.counters["earliest_end_s"] = earliest;
  }
}

/// Whether a dearer stage pays more a minute than every cheaper one, for the
/// autopilot and the beginner: the stages in price order with their points a
/// minute, and how many fall short of one cheaper than themselves.
void PriceOrder(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<const velora::StageConfig*> stages;
    {
      StageRunWorld probe("forest", std::nullopt);
      for (const velora::StageConfig* c :
           probe.world.resources().loadAll<velora::StageConfig>(velora::StageConfig::kFolder))
        if (c->autoCreateButton) stages.push_back(c);
      std::stable_sort(stages.begin(), stages.end(), [](auto* a, auto* b) { return a->cost < b->cost; });
      std::string order;
      for (const auto* c : stages) order += c->apiName + " ";
      state.SetLabel(order);
      for (const char* kind : {"autopilot", "novice"}) {
        double best = 0;
        int short_ = 0;
        for (const auto* c : stages) {
          const std::string key = std::string(kind) + "/" + c->apiName;
          if (!Reported().count(key)) {
            const bool skilled = kind == std::string("autopilot");
            Reported()[key] = Report(state, c->apiName.c_str(),
                                     skilled ? content::AutopilotSkill::skilled() : content::AutopilotSkill::novice(), 10,
                                     300.0f);
          }
          const double perMinute = Reported()[key].scorePerMinute;
          state.counters[key + "_per_min"] = perMinute;
          if (perMinute <= best) ++short_;
          best = std::max(best, perMinute);
        }
        state.counters[std::string(kind) + "_below_a_cheaper_stage"] = short_;
      }
    }
    // Report's own counters belong to the stages' benchmarks.
    for (const char* k : {"curve_drift_deg_mean", "score_per_minute", "speed_mean", "survival_s_median", "survival_s_p10",
                          "survival_s_p90", "survival_s_min", "survival_s_max", "reached_cap"})
      state.counters.erase(k);
  }
}

/// A new player's first forest runs, one after another on one record: after how
/// many the coins buy the cheapest car and the cheapest stage not owned.
void EarlyPace(benchmark::State& state, const content::AutopilotSkill& skill) {
  for (auto _ : state) {
    StageRunWorld run("forest", skill, 1);
    run.continues = false;
    int carPrice = INT_MAX, stagePrice = INT_MAX;
    for (const velora::CarFamily* f : content::carFamilies(run.world))
      if (f->Cost > 0) carPrice = std::min(carPrice, f->Cost);
    for (const velora::StageConfig* c : run.world.resources().loadAll<velora::StageConfig>(velora::StageConfig::kFolder))
      if (c->autoCreateButton && c->cost > 0) stagePrice = std::min(stagePrice, c->cost);
    velora::PlayerInventory& inventory = *velora::PlayerInventory::Instance(run.world);
    int toCar = 0, toStage = 0;
    constexpr int kRuns = 12;
    for (int n = 1; n <= kRuns && (toCar == 0 || toStage == 0); ++n) {
      for (int frame = 0; frame < 300 * 60 && run.InGame(); ++frame) run.Frame();
      // Leaving the stage pays the run; the next run has the next seed.
      run.world.module<content::LaunchOptions>().seed = static_cast<std::uint64_t>(n + 1);
      run.world.loadScene("forest");
      run.world.frame(bench_support::kStageFrame);
      run.game = run.world.findObjectOfType<velora::GameController>();
      const int coins = inventory.Coins().GetValue();
      if (n == 4) state.counters["coins_after_4_runs"] = coins;
      if (toCar == 0 && coins >= carPrice) toCar = n;
      if (toStage == 0 && coins >= stagePrice) toStage = n;
    }
    // Beyond the runs tried reads as one more.
    state.counters["runs_to_first_car"] = toCar > 0 ? toCar : kRuns + 1;
    state.counters["runs_to_second_stage"] = toStage > 0 ? toStage : kRuns + 1;
  }
}

/// Each car family with the autopilot on the forest.
void Family(benchmark::State& state, const char* family) {
  for (auto _ : state) Report(state, "forest", content::AutopilotSkill::skilled(), 6, 300.0f, 1.0f, family);
}

/// A finger wandering over the screen and now and then lifted, full throttle.
void RandomInput(benchmark::State& state) {
  for (auto _ : state) {
    int fell = 0, wall = 0, roll = 0, air = 0, time = 0;
    for (int seed = 1; seed <= 1000; ++seed) {
      StageRunWorld run("forest", std::nullopt, static_cast<std::uint64_t>(seed));
      run.continues = false;
      auto finger = std::make_unique<engine::SyntheticTouchInput>(run.world.takeInputBackend());
      engine::SyntheticTouchInput& hand = *finger;
      run.world.setInputBackend(std::move(finger));
      auto* car = run.world.findObjectOfType<velora::CarController>();
      velora::RandomUtil random(seed);
      float x = 0.5f;
      bool down = true, fallen = false;
      int frame = 0;
      for (; frame < 60 * 60 && run.InGame(); ++frame) {
        x = std::clamp(x + 0.03f * random.SignedValue(), 0.0f, 1.0f);
        if (random.RandomChance(0.01f)) down = !down;
        if (down) hand.setFingerAt(engine::Vec2(x, 0.25f));
        else hand.setFingerAt(std::nullopt);
        run.Frame();
        fallen = fallen || car->transform().position().y < kFallen;
      }
      fell += fallen;
      switch (run.InGame() ? velora::RunEndCause::none : run.game->EndCause()) {
      case velora::RunEndCause::wall: ++wall; break;
      case velora::RunEndCause::roll: ++roll; break;
      case velora::RunEndCause::air: ++air; break;
      default: ++time; break;
      }
    }
    state.counters["fell_out_of_world"] = fell;
    state.counters["ended_wall"] = wall;
    state.counters["ended_roll"] = roll;
    state.counters["ended_air"] = air;
    state.counters["ran_the_minute"] = time;
  }
}

} // namespace

#define VELORA_STAGE_FEEL(name)                                                                            \
  BENCHMARK_CAPTURE(Autopilot, name, #name)                                                                \
      ->Name("BM_GameFeel_Autopilot/" #name)                                                               \
      ->Iterations(1)                                                                                      \
      ->Unit(benchmark::kMillisecond);
VELORA_STAGE_FEEL(forest)
VELORA_STAGE_FEEL(wangan)
VELORA_STAGE_FEEL(grassrally)
VELORA_STAGE_FEEL(industrial)
VELORA_STAGE_FEEL(dock)
VELORA_STAGE_FEEL(vaporwave)
VELORA_STAGE_FEEL(canyon)
VELORA_STAGE_FEEL(tokyo2)
VELORA_STAGE_FEEL(raceway)
BENCHMARK_CAPTURE(Novice, forest, 1.0f)->Name("BM_GameFeel_Novice/forest")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Novice, forest_slower, 0.6f)
    ->Name("BM_GameFeel_Novice/forest_top_speed_0.6")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
#define VELORA_NOVICE_STAGE(name)                                                                          \
  BENCHMARK_CAPTURE(NoviceOn, name, #name)                                                                 \
      ->Name("BM_GameFeel_NoviceOn/" #name)                                                                \
      ->Iterations(1)                                                                                      \
      ->Unit(benchmark::kMillisecond);
VELORA_NOVICE_STAGE(forest)
VELORA_NOVICE_STAGE(wangan)
VELORA_NOVICE_STAGE(grassrally)
VELORA_NOVICE_STAGE(industrial)
VELORA_NOVICE_STAGE(dock)
VELORA_NOVICE_STAGE(vaporwave)
VELORA_NOVICE_STAGE(canyon)
VELORA_NOVICE_STAGE(tokyo2)
VELORA_NOVICE_STAGE(raceway)
BENCHMARK(PriceOrder)->Name("BM_GameFeel_PriceOrder")->Iterations(1)->Unit(benchmark::kMillisecond);
#define VELORA_FAIR_START(name)                                                                            \
  BENCHMARK_CAPTURE(FairStart, name, #name)                                                                \
      ->Name("BM_GameFeel_FairStart/" #name)                                                               \
      ->Iterations(1)                                                                                      \
      ->Unit(benchmark::kMillisecond);
VELORA_FAIR_START(forest)
VELORA_FAIR_START(wangan)
VELORA_FAIR_START(grassrally)
VELORA_FAIR_START(industrial)
VELORA_FAIR_START(dock)
VELORA_FAIR_START(vaporwave)
VELORA_FAIR_START(canyon)
VELORA_FAIR_START(tokyo2)
VELORA_FAIR_START(raceway)
BENCHMARK_CAPTURE(EarlyPace, autopilot, content::AutopilotSkill::skilled())
    ->Name("BM_GameFeel_EarlyPace/autopilot")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EarlyPace, novice, content::AutopilotSkill::novice())
    ->Name("BM_GameFeel_EarlyPace/novice")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
#define VELORA_FAMILY(name)                                                                                \
  BENCHMARK_CAPTURE(Family, name, #name)->Name("BM_GameFeel_Family/" #name)->Iterations(1)->Unit(benchmark::kMillisecond);
VELORA_FAMILY(ae86)
VELORA_FAMILY(kite)
VELORA_FAMILY(boxer)
VELORA_FAMILY(ronin)
VELORA_FAMILY(tempest)
VELORA_FAMILY(raijin)
BENCHMARK(RandomInput)->Name("BM_GameFeel_RandomInput/1000_runs")->Iterations(1)->Unit(benchmark::kMillisecond);
