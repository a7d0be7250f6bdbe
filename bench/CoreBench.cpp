// Frame overhead of the object model: a scene of many small components, against
// a plain loop over the same work.
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {
using namespace engine;

class Mover : public Component {
public:
  void update() override { transform().setLocalPosition(transform().localPosition() + Vec3(0, 0, 0.01f)); }
};

void BM_WorldFrame_1000Updates(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) world.createObject("m").addComponent<Mover>();
  for (auto _ : state) world.frame(1.0f / 60.0f);
}
BENCHMARK(BM_WorldFrame_1000Updates);

void BM_PlainLoop_1000Updates(benchmark::State& state) {
  std::vector<Vec3> positions(1000, Vec3(0.0f));
  for (auto _ : state) {
    for (auto& p : positions) p += Vec3(0, 0, 0.01f);
    benchmark::DoNotOptimize(positions.data());
  }
}
BENCHMARK(BM_PlainLoop_1000Updates);
} // namespace
