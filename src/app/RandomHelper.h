#pragma once
// Holds the shared seeded random source of the decorations, the camera shake and the
// music. A plain object for now; it becomes one of the game systems.
#include "Utils/RandomUtil.h"

#include <optional>

namespace velora {

class RandomHelper {
public:
  /// Makes the random source with a random seed and logs the seed.
  void AwakeSystem();
  /// The shared source; made by AwakeSystem, or on first use if that has not run.
  ::velora::RandomUtil& RandomUtil();
  int Seed() const { return _seed; }

private:
  std::optional<::velora::RandomUtil> _randomUtil;
  int _seed = 0; ///< a copy, for inspection
};

} // namespace velora
