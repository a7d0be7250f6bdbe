// The endless road's costs: the footprint overlap test against Box2D's polygon
// overlap test on the same polygons, search steps per second against the same search
// rebuilding (and allocating) every candidate footprint on each step, a scripted
// run of 10,000 pieces with its memory and its slowest frame of road work, an hour
// on every stage's road with the search's time budget against one step a frame, and
// every stage's road driven flat out by the real car against the steep crest the
// forest road once had.
#include "BenchWorld.h"
#include "AllocationCounter.h"

#include "content/road/CenterLineWalker.h"
#include "content/common/GameLayers.h"
#include "content/road/RoadPieces.h"
#include "content/road/StageRoadStyle.h"
#include "content/cars/TopSpeedTrial.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#ifdef VELORA_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace velora;
using engine::Vec2;
using Clock = std::chrono::steady_clock;

/// The stage generator with its road work timed and its preference order reachable.
class BenchRoadGenerator : public RoadGenerator {
public:
  using RoadGenerator::GetPiecesInPreferenceOrder;
  bool timing = false;
  double slowestUpdate = 0, totalUpdate = 0; ///< s
  long updates = 0;

  void update() override {
    const auto t0 = Clock::now();
    RoadGenerator::update();
    if (!timing) return;
    const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
    slowestUpdate = std::max(slowestUpdate, dt);
    totalUpdate += dt;
    ++updates;
  }
};

/// The game's templates and a stage road; the car is either the scripted walker or,
/// for the micro benchmarks, a tracker the bench moves a section at a time.
struct RoadBenchWorld {
  bench_support::ServicedWorld world;
  BenchRoadGenerator* generator = nullptr;
  CarTracker* car = nullptr;
  content::CenterLineWalker* walker = nullptr;

  RoadBenchWorld(int seed, bool walk, const content::StageRoadStyle& style = content::defaultStageRoadStyle(),
                 float searchBudget = 0.0005f) {
    engine::log::setEcho(false);
    content::nameGameLayers(world.module<engine::PhysicsWorld>().layers());
    auto& templates = world.createObject("Templates");
    auto pieces = content::BuildRoadPieceTemplates(world, &templates.transform(), style);
    auto& container = world.createObject("Road");
    auto& barrier = content::BuildRearBarrier(world, nullptr, style);
    auto& carObject = world.createObject("Car");
    carObject.setTag("Car");
    if (!walk) carObject.transform().setPosition({0, -10000, 0}); // its ray finds nothing
    car = &carObject.addComponent<CarTracker>();
    if (walk) walker = &carObject.addComponent<content::CenterLineWalker>();
    auto& o = world.createObject("RoadGenerator");
    o.setActive(false);
    generator = &o.addComponent<BenchRoadGenerator>();
    for (auto* p : pieces) generator->_roadSectionChoices.emplace_back(p);
    generator->_roadSectionContainer = container;
    generator->_rearBarriers = {{3, barrier}};
    generator->useCustomSeed = true;
    generator->seed = seed;
    generator->_searchBudgetPerFrame = searchBudget;
    o.setActive(true);
    if (walker) walker->generator = *generator;
  }
  ~RoadBenchWorld() { engine::log::setEcho(true); }

  VeloraRoadSection* WithN(int n) const {
    for (auto& h : generator->currentPieces)
      if (auto* s = dynamic_cast<VeloraRoadSection*>(h.get()); s && s->N == n) return s;
    return nullptr;
  }
  /// Moves the bench's car on by one section and runs a frame.
  void Step() {
    if (VeloraRoadSection* next = WithN(car->GetCurrentSectionN() + 1)) car->SetCurrentSection(next, nullptr);
    world.frame(1.0f / 60.0f);
  }
};

// ------------------------------------------------------------------ overlap test

struct FootprintPairs {
  std::vector<std::vector<Vec2>> vertices; ///< ground points, as the road keeps them
  std::vector<std::vector<Vec2>> corners;  ///< their hull corners, for Box2D
  std::vector<std::pair<int, int>> pairs;
};

/// Footprints of 400 laid pieces of a real road, each paired with the 15 before it
/// (what a search step tests) and with a copy of itself moved up to 20 m (half overlap).
const FootprintPairs& Footprints() {
  static const FootprintPairs set = [] {
    FootprintPairs f;
    RoadBenchWorld road(11, false);
    int seen = -1;
    for (int guard = 0; guard < 20000 && f.vertices.size() < 400; ++guard) {
      road.Step();
      for (auto& h : road.generator->currentPieces) {
        auto& s = dynamic_cast<VeloraRoadSection&>(*h);
        if (s.N <= seen) continue;
        seen = s.N;
        f.vertices.push_back(s.GetShape().Topology().GetVertices());
      }
    }
    RandomUtil random(5);
    const std::size_t laid = f.vertices.size();
    for (std::size_t i = 0; i < laid; ++i) {
      Vec2 shift(random.SignedValue() * 20.0f, random.SignedValue() * 20.0f);
      std::vector<Vec2> moved = f.vertices[i];
      for (Vec2& v : moved) v += shift;
      f.vertices.push_back(moved);
      f.pairs.emplace_back(static_cast<int>(i), static_cast<int>(f.vertices.size() - 1));
      for (std::size_t j = i >= 15 ? i - 15 : 0; j < i; ++j) f.pairs.emplace_back(static_cast<int>(i), static_cast<int>(j));
    }
    for (const auto& v : f.vertices) {
      ConvexHullUtility2D::Workspace ws;
      ConvexHullUtility2D::GetConvexHullCorners(v, ws);
      f.corners.push_back(ws.hull);
    }
    return f;
  }();
  return set;
}

void BM_Road_ConvexShape2D_DoesOverlapWith(benchmark::State& state) {
  const FootprintPairs& f = Footprints();
  std::vector<ConvexShape2D> shapes;
  for (const auto& v : f.vertices) shapes.emplace_back(v);
  long overlaps = 0;
  const std::uint64_t allocations = benchutil::AllocationCount();
  for (auto _ : state)
    for (auto [a, b] : f.pairs) overlaps += shapes[static_cast<std::size_t>(a)].DoesOverlapWith(shapes[static_cast<std::size_t>(b)]);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(f.pairs.size()));
  state.counters["overlap_fraction"] = static_cast<double>(overlaps) / static_cast<double>(state.iterations() * f.pairs.size());
  state.counters["allocations"] = static_cast<double>(benchutil::AllocationCount() - allocations);
}
BENCHMARK(BM_Road_ConvexShape2D_DoesOverlapWith);

#ifdef VELORA_HAVE_BOX2D
void BM_Road_Box2D_b2TestOverlap(benchmark::State& state) {
  const FootprintPairs& f = Footprints();
  std::vector<b2PolygonShape> shapes(f.corners.size());
  for (std::size_t i = 0; i < f.corners.size(); ++i) {
    std::vector<b2Vec2> points;
    for (Vec2 c : f.corners[i]) points.emplace_back(c.x, c.y);
    if (points.size() > b2_maxPolygonVertices) {
      state.SkipWithError("a footprint has more than eight corners");
      return;
    }
    shapes[i].Set(points.data(), static_cast<int32>(points.size()));
    shapes[i].m_radius = 0.0f; // no skin: the same polygons, touching counts
  }
  // Both tests must agree on every pair.
  std::vector<ConvexShape2D> ours;
  for (const auto& v : f.vertices) ours.emplace_back(v);
  b2Transform identity;
  identity.SetIdentity();
  long disagreements = 0;
  for (auto [a, b] : f.pairs)
    disagreements += ours[static_cast<std::size_t>(a)].DoesOverlapWith(ours[static_cast<std::size_t>(b)]) !=
                     b2TestOverlap(&shapes[static_cast<std::size_t>(a)], 0, &shapes[static_cast<std::size_t>(b)], 0, identity, identity);
  long overlaps = 0;
  for (auto _ : state)
    for (auto [a, b] : f.pairs)
      overlaps += b2TestOverlap(&shapes[static_cast<std::size_t>(a)], 0, &shapes[static_cast<std::size_t>(b)], 0, identity, identity);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(f.pairs.size()));
  state.counters["overlap_fraction"] = static_cast<double>(overlaps) / static_cast<double>(state.iterations() * f.pairs.size());
  state.counters["disagreements"] = static_cast<double>(disagreements);
}
BENCHMARK(BM_Road_Box2D_b2TestOverlap);
#endif

// ------------------------------------------------------------------ search steps

/// The same search, done as the road generator was first described: every step
/// rebuilds every candidate footprint from depth 0 into fresh lists.
class RebuildingChoiceEngine {
public:
  void Reset(const std::vector<engine::Handle<RoadSection>>& laid, const std::vector<RoadSection*>& order, int depth) {
    _laid = &laid;
    _candidates = order;
    _generator = std::make_unique<DFSCombinationGenerator>(static_cast<int>(order.size()), depth);
    _impossible = false;
  }
  bool Searching() const { return !_impossible && !_generator->HasFoundSolution() && !_generator->IsImpossible(); }
  bool HasFoundChoice() const { return !_impossible && _generator->HasFoundSolution(); }
  RoadSection* Choice() const { return _candidates[static_cast<std::size_t>(_generator->GetState()[0])]; }
  void Step() {
    if (!Searching()) return;
    std::vector<const RoadSectionShape*> laid;
    for (auto& h : *_laid) laid.push_back(&h->GetShape());
    std::vector<RoadSectionShape> chain;
    TransformData start = laid.empty() ? TransformData() : laid.back()->End;
    for (int entry : _generator->GetState()) {
      if (entry < 0) break;
      chain.push_back(_candidates[static_cast<std::size_t>(entry)]->GetShape().GetTranslatedCopy(start));
      start = chain.back().End;
    }
    bool overlaps = false;
    for (const RoadSectionShape* s : laid) overlaps = overlaps || chain.back().DoesOverlapWith(*s);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) overlaps = overlaps || chain.back().DoesOverlapWith(chain[i]);
    if (!overlaps) {
      _generator->StepValid();
      return;
    }
    try {
      _generator->StepInvalid();
    } catch (const DFSCombinationGenerator::OutOfCombinationsException&) {
      _impossible = true;
    }
  }

private:
  const std::vector<engine::Handle<RoadSection>>* _laid = nullptr;
  std::vector<RoadSection*> _candidates;
  std::unique_ptr<DFSCombinationGenerator> _generator;
  bool _impossible = false;
};

/// A real road 200 pieces in, its prototypes and its weighted preference order.
struct SearchSetup {
  std::unique_ptr<RoadBenchWorld> road = std::make_unique<RoadBenchWorld>(3, false);
  std::vector<RoadSection*> prototypes;
  SearchSetup() {
    while (road->car->GetCurrentSectionN() < 200) road->Step();
    for (auto& p : road->generator->prototypes) prototypes.push_back(p.get());
  }
};

SearchSetup& Search() {
  static SearchSetup setup;
  return setup;
}

/// Runs searches from the road's end, a fresh weighted order each (same sequence for
/// both engines); returns the steps taken and the choices made.
template <class Engine>
long RunSearches(Engine& engine, benchmark::State* state, std::vector<int>* choices, long maxSteps) {
  SearchSetup& s = Search();
  RandomUtil random(21);
  std::vector<RoadSection*> order;
  std::vector<RoadSection*> itemsLeft;
  std::vector<float> weights(s.prototypes.size()), weightsLeft;
  for (std::size_t i = 0; i < s.prototypes.size(); ++i) weights[i] = 1.0f + static_cast<float>(i % 3);
  long steps = 0;
  auto reset = [&] {
    random.WeightedShuffled(std::span<RoadSection* const>(s.prototypes), std::span<const float>(weights), order,
                            itemsLeft, weightsLeft);
    engine.Reset(s.road->generator->currentPieces, order, 5);
  };
  reset();
  auto searching = [&] {
    if constexpr (std::is_same_v<Engine, RoadGeneratorChoiceEngine>)
      return !engine.HasFoundChoice() && !engine.IsImpossible() && !engine.CombinationGenerator().IsImpossible();
    else
      return engine.Searching();
  };
  auto one = [&] {
    if (!searching()) {
      if (choices) {
        if constexpr (std::is_same_v<Engine, RoadGeneratorChoiceEngine>)
          choices->push_back(engine.HasFoundChoice() ? engine.GetChoicePrototype().PieceTypeId * 2 + engine.GetChoicePrototype().IsFlipped : -1);
        else
          choices->push_back(engine.HasFoundChoice() ? engine.Choice()->PieceTypeId * 2 + engine.Choice()->IsFlipped : -1);
      }
      reset();
    }
    engine.Step();
    ++steps;
  };
  if (state) {
    for (auto _ : *state) one();
  } else {
    while (steps < maxSteps) one();
  }
  return steps;
}

void BM_Road_SearchSteps(benchmark::State& state) {
  RoadGeneratorChoiceEngine engine;
  RunSearches(engine, nullptr, nullptr, 1000); // warm the buffers
  const std::uint64_t allocations = benchutil::AllocationCount();
  RunSearches(engine, &state, nullptr, 0);
  state.SetItemsProcessed(state.iterations());
  // Engine resets shuffle a new order (a few small copies) between searches; the steps themselves allocate nothing.
  state.counters["allocations_per_step"] =
      static_cast<double>(benchutil::AllocationCount() - allocations) / static_cast<double>(state.iterations());
  // The two engines search alike: same choices from the same orders.
  std::vector<int> mine, theirs;
  RoadGeneratorChoiceEngine a;
  RebuildingChoiceEngine b;
  RunSearches(a, nullptr, &mine, 20000);
  RunSearches(b, nullptr, &theirs, 20000);
  state.counters["same_choices"] = mine == theirs ? 1 : 0;
  state.counters["searches"] = static_cast<double>(mine.size());
}
BENCHMARK(BM_Road_SearchSteps);

void BM_Road_SearchSteps_RebuildingEveryStep(benchmark::State& state) {
  RebuildingChoiceEngine engine;
  const std::uint64_t allocations = benchutil::AllocationCount();
  RunSearches(engine, &state, nullptr, 0);
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations_per_step"] =
      static_cast<double>(benchutil::AllocationCount() - allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Road_SearchSteps_RebuildingEveryStep);

// ------------------------------------------------------------------ a long run

struct Memory {
  long rssKb = 0, peakRssKb = 0;
};
Memory ReadMemory() {
  Memory m;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) m.rssKb = std::stol(line.substr(6));
    if (line.rfind("VmHWM:", 0) == 0) m.peakRssKb = std::stol(line.substr(6));
  }
  return m;
}

/// The scripted walker drives along the road until 10,000 pieces have been laid.
void BM_Road_ScriptedRun_10000Pieces(benchmark::State& state) {
  for (auto _ : state) {
    RoadBenchWorld road(7, true);
    road.walker->speed = 120.0f;
    constexpr long kWarmUp = 1000, kPieces = 10000;
    Memory atWarmUp, atEnd;
    std::int64_t heapAtWarmUp = 0;
    long quietFrames = 0, quietAllocations = 0, busyFrames = 0, busyAllocations = 0, frames = 0;
    double slowestFrame = 0;
    bool previousBusy = true;
    while (road.generator->PiecesLaid() < kPieces) {
      const bool measuring = road.generator->PiecesLaid() >= kWarmUp;
      if (measuring && !road.generator->timing) {
        road.generator->timing = true;
        atWarmUp = ReadMemory();
        heapAtWarmUp = benchutil::LiveHeapBytes();
      }
      const long laid = road.generator->PiecesLaid(), removed = road.generator->PiecesRemoved();
      const std::uint64_t before = benchutil::AllocationCount();
      const auto t0 = Clock::now();
      road.world.frame(1.0f / 60.0f);
      const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
      if (!measuring) continue;
      ++frames;
      slowestFrame = std::max(slowestFrame, dt);
      const long allocations = static_cast<long>(benchutil::AllocationCount() - before);
      // A laid piece's colliders join the physics world at its next query: the frame
      // after a placement or removal still belongs to it.
      const bool busy = laid != road.generator->PiecesLaid() || removed != road.generator->PiecesRemoved();
      if (!busy && !previousBusy) {
        ++quietFrames;
        quietAllocations += allocations;
      } else {
        ++busyFrames;
        busyAllocations += allocations;
      }
      previousBusy = busy;
    }
    atEnd = ReadMemory();
    const auto& stats = road.generator->ChoiceEngine().GetStatistics();
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["rss_kb_at_1000"] = static_cast<double>(atWarmUp.rssKb);
    state.counters["rss_kb_at_10000"] = static_cast<double>(atEnd.rssKb);
    state.counters["peak_rss_kb_at_1000"] = static_cast<double>(atWarmUp.peakRssKb);
    state.counters["peak_rss_kb_at_10000"] = static_cast<double>(atEnd.peakRssKb);
    state.counters["heap_kb_at_1000"] = static_cast<double>(heapAtWarmUp) / 1024.0;
    state.counters["heap_kb_at_10000"] = static_cast<double>(benchutil::LiveHeapBytes()) / 1024.0;
    state.counters["allocs_quiet_frames"] = static_cast<double>(quietAllocations);
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["road_event_frames"] = static_cast<double>(busyFrames);
    state.counters["allocs_per_road_event_frame"] = busyFrames ? static_cast<double>(busyAllocations) / static_cast<double>(busyFrames) : 0;
    state.counters["road_us_slowest"] = road.generator->slowestUpdate * 1e6;
    state.counters["road_us_mean"] = road.generator->totalUpdate / static_cast<double>(std::max(1L, road.generator->updates)) * 1e6;
    state.counters["frame_us_slowest"] = slowestFrame * 1e6;
    state.counters["longest_forced_search"] = static_cast<double>(stats.longestForcedSearch);
    state.counters["no_choice_found"] = static_cast<double>(stats.exhaustedSearches);
    state.counters["walker_waited_s"] = road.walker->waitedSeconds;
  }
}
BENCHMARK(BM_Road_ScriptedRun_10000Pieces)->Iterations(1)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ an hour a stage

/// An hour of frames on a stage's road, the walker at the ae86's top speed. The
/// baseline is the road as it was: one search step a frame, and a due piece forcing
/// its search to finish at once. The game's budget and frames before forcing let the
/// search finish in the background.
void OneHourRun(benchmark::State& state, const content::StageRoadStyle* style, float budget, int framesBeforeForcing) {
  for (auto _ : state) {
    RoadBenchWorld road(7, true, *style, budget);
    road.generator->_searchFramesBeforeForcing = framesBeforeForcing;
    road.walker->speed = 40.0f;
    road.generator->timing = true;
    constexpr long kFrames = 60L * 60L * 60L;
    std::vector<double> frames;
    frames.reserve(kFrames);
    double slowestWhole = 0;
    for (long f = 0; f < kFrames; ++f) {
      const double before = road.generator->totalUpdate;
      const auto t0 = Clock::now();
      road.world.frame(1.0f / 60.0f);
      slowestWhole = std::max(slowestWhole, std::chrono::duration<double>(Clock::now() - t0).count());
      frames.push_back(road.generator->totalUpdate - before);
    }
    // The first second lays the first pieces, a frame each, as the scene starts.
    const double slowestAfterStart = *std::max_element(frames.begin() + 60, frames.end());
    std::sort(frames.begin(), frames.end());
    const auto& stats = road.generator->ChoiceEngine().GetStatistics();
    state.counters["road_us_slowest"] = frames.back() * 1e6;
    state.counters["road_us_slowest_after_1s"] = slowestAfterStart * 1e6;
    state.counters["road_us_p999"] = frames[frames.size() * 999 / 1000] * 1e6;
    state.counters["road_us_mean"] = road.generator->totalUpdate / static_cast<double>(kFrames) * 1e6;
    state.counters["frame_us_slowest"] = slowestWhole * 1e6;
    state.counters["pieces_laid"] = static_cast<double>(road.generator->PiecesLaid());
    state.counters["forced_searches"] = static_cast<double>(stats.forcedSearches);
    state.counters["longest_forced_search"] = static_cast<double>(stats.longestForcedSearch);
    state.counters["longest_search"] = static_cast<double>(stats.longestSearch);
    state.counters["no_choice_found"] = static_cast<double>(stats.exhaustedSearches);
    state.counters["walker_waited_s"] = road.walker->waitedSeconds;
  }
}

// ------------------------------------------------------------------ flat out

/// 40 seeds of 40 sections each, the real car at full throttle along the centre line.
void FlatOut(benchmark::State& state, const content::StageRoadStyle* style, float speedFactor) {
  for (auto _ : state) {
    engine::log::setEcho(false);
    content::TopSpeedTrialResult total;
    for (int seed = 1; seed <= 40; ++seed) {
      bench_support::ServicedWorld world;
      content::accumulate(total, content::runTopSpeedTrial(world, *style, {seed, 40, speedFactor}));
    }
    engine::log::setEcho(true);
    int jumps = 0;
    float longestJump = 0;
    for (const auto& p : total.pieces) {
      jumps += p.jumps;
      longestJump = std::max(longestJump, p.longestJumpMetres);
    }
    state.counters["top_speed_ms"] = total.topSpeed;
    state.counters["sections"] = total.sections;
    state.counters["left_road"] = total.leftRoad;
    state.counters["wall_hits"] = total.wallHits;
    state.counters["jumps"] = jumps;
    state.counters["longest_air_s"] = total.longestAirSeconds;
    state.counters["longest_jump_m"] = longestJump;
  }
}

const content::StageRoadStyle& SteepCrestForest() {
  static const content::StageRoadStyle style = [] {
    content::StageRoadStyle s = content::defaultStageRoadStyle();
    s.apiName = "forest-steep-crest";
    for (content::PieceRecipe& p : s.pieces)
      if (p.name == "Crest") p.path = content::RoadPath().Straight(50.0f).Hump(5.0f, 45.0f, 3.0f);
    return s;
  }();
  return style;
}

const bool kRegistered = [] {
  for (const content::StageRoadStyle& style : content::stageRoadStyles()) {
    benchmark::RegisterBenchmark(("BM_Road_OneHour/" + style.apiName + "/as_before").c_str(), OneHourRun, &style, 0.0f, 0)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Road_OneHour/" + style.apiName + "/budgeted").c_str(), OneHourRun, &style,
                                 velora::RoadGenerator()._searchBudgetPerFrame,
                                 velora::RoadGenerator()._searchFramesBeforeForcing)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  for (float factor : {1.0f, 1.15f}) {
    const std::string speed = factor == 1.0f ? "/ae86" : "/ae86_x1.15";
    benchmark::RegisterBenchmark(("BM_Road_FlatOut/forest-steep-crest" + speed).c_str(), FlatOut, &SteepCrestForest(), factor)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (const content::StageRoadStyle& style : content::stageRoadStyles())
      benchmark::RegisterBenchmark(("BM_Road_FlatOut/" + style.apiName + speed).c_str(), FlatOut, &style, factor)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

} // namespace
