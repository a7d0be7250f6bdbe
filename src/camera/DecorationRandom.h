#pragma once
// Where the scene decorations draw their random numbers: the nearest
// DecorationRandom above them, else the shared source of the RandomHelper system.
// A road piece carries its own, seeded from the stage's seed and the piece's
// number, so its props come out the same for a seed however the frames fall.
#include "Utils/RandomUtil.h"

#include "engine/core/Component.h"

#include <optional>

namespace velora {

class DecorationRandom : public engine::Component {
public:
  void Seed(int seed) { _random.emplace(seed); }
  /// Null until seeded.
  RandomUtil* Random() { return _random ? &*_random : nullptr; }

  /// The source for a decoration, or null when there is none (no systems, nothing
  /// seeded above it): the decoration then leaves its object as it is.
  static RandomUtil* For(const engine::Component& decoration);

private:
  std::optional<RandomUtil> _random;
};

} // namespace velora
