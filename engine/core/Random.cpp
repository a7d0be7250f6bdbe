/*
 * Draws xorshift128+ numbers from two state words and narrows them to ints and floats. Each draw
 * advances the state, so results depend on the seed and the order of calls.
 */
#include "engine/core/Random.h"

namespace engine {
std::uint64_t splitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::setSeed(std::uint64_t seed) {
  s_[0] = splitMix64(seed);
  s_[1] = splitMix64(seed);
}

std::uint64_t Random::next() { // xorshift128+
  std::uint64_t a = s_[0];
  const std::uint64_t b = s_[1];
  s_[0] = b;
  a ^= a << 23;
  s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
  return s_[1] + b;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // 64 bits hold even the span from the lowest int to the highest.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(next() % span));
}

// Keeps the top 24 bits, which a float represents exactly.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>((1ull << 24) - 1); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

} // namespace engine
