#pragma once
// The engine's random source (the game keeps its own seeded ones).
#include <cstdint>

namespace engine {

/// One step of SplitMix64: turns a seed (advanced in place) into well-mixed bits.
std::uint64_t splitMix64(std::uint64_t& state);

class Random {
public:
  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  std::uint64_t next();
  /// [lo, hi) for integers; lo when hi <= lo.
  int range(int lo, int hiExclusive);
  /// [lo, hi] for floats.
  float range(float lo, float hi);
  /// [0, 1].
  float value();

private:
  std::uint64_t s_[2];
};

} // namespace engine
