// Destroying one road piece's object tree (the piece, its walls and its scenery)
// as the road does behind the car, in a forest stage of some 1,300 objects. The
// baseline in the same run destroys the same tree in a world that holds little
// else: a free that does not depend on how many objects the world holds gives the
// two the same figure.
#include "StageRunWorld.h"

#include "content/scenery/PieceScenery.h"
#include "road/RoadGenerator.h"

#include "engine/core/FrameProfiler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>


namespace {

using Phase = engine::FrameProfiler::Phase;

std::size_t TreeSize(const engine::Transform& t) {
  std::size_t n = 1;
  for (const engine::Transform* c : t.children()) n += TreeSize(*c);
  return n;
}

void DestroyPieceTree(benchmark::State& state, bool fullStage) {
  bench_support::StageRunWorld run("forest", std::nullopt);
  engine::World& world = run.world;
  for (int i = 0; i < 120; ++i) run.Frame(); // the first pieces and their scenery
  auto* road = world.findObjectOfType<velora::RoadGenerator>();
  velora::RoadSection* oldest = road ? road->Oldest() : nullptr;
  if (!oldest) {
    state.SkipWithError("the stage laid no road");
    return;
  }
  // Kept aside, inactive, in the scene that is never unloaded: each round copies it.
  engine::GameObject& piece = world.instantiate(oldest->gameObject());
  piece.setActive(false);
  world.dontDestroyOnLoad(piece);
  // It has its props already; a copy must not place more (the stage's kit would
  // in one world, and is gone in the other).
  if (auto* scenery = piece.getComponent<content::PieceScenery>()) world.destroy(*scenery);
  road->setEnabled(false); // no piece is laid or removed meanwhile
  if (!fullStage) {
    world.loadScene("empty"); // the stage goes; the game's systems stay
    world.frame(0.0f);
  }
  engine::FrameProfiler profiler;
  world.setProfiler(&profiler);
  const std::size_t objects = world.objectCount();
  std::size_t treeObjects = 0;
  for (auto _ : state) {
    engine::GameObject& copy = world.instantiate(piece);
    copy.setActive(true);
    world.frame(0.0f); // woken and started, as a laid piece is
    treeObjects = TreeSize(copy.transform());
    profiler.reset();
    world.destroy(copy);
    world.frame(0.0f);
    state.SetIterationTime(profiler.seconds(Phase::destruction));
  }
  world.setProfiler(nullptr);
  state.counters["world_objects"] = static_cast<double>(objects);
  state.counters["tree_objects"] = static_cast<double>(treeObjects);
}

void BM_DestroyPieceTree_Stage(benchmark::State& state) { DestroyPieceTree(state, true); }
void BM_DestroyPieceTree_Alone(benchmark::State& state) { DestroyPieceTree(state, false); }
BENCHMARK(BM_DestroyPieceTree_Stage)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyPieceTree_Alone)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
