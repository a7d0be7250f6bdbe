#pragma once
// The game system that holds the shared seeded random source of the decorations,
// the camera shake and the music. The road generator keeps its own.
#include "Utils/RandomUtil.h"
#include "app/GameSystem.h"

#include <optional>

namespace velora {

struct RandomHelperSettings {
  /// A seed for scripted runs that must repeat (`--seed`); unset, every start draws one.
  std::optional<int> fixedSeed;
};

class RandomHelper : public engine::WithSettings<GameSystem<RandomHelper>, RandomHelperSettings> {
public:
  /// The shared source; made by the start-up, or on first use if that has not run.
  ::velora::RandomUtil& RandomUtil();
  int Seed() const { return _seed; }

protected:
  /// Makes the source (with a random seed unless one is fixed) and logs the seed.
  void AwakeSystem() override;

private:
  std::optional<::velora::RandomUtil> _randomUtil;
  int _seed = 0; ///< a copy, for inspection
};

} // namespace velora
