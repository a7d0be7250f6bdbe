/*
 * Draws all numbers from one 256-bit state that the seed fills and Next advances. NextInt works on
 * the raw bits, while RandomRange and the weighted choice go through Value. Each draw moves the
 * shared state, so adding, dropping or reordering draws changes what follows for the same seed.
 */
#include "Utils/RandomUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string_view>

namespace velora {
namespace {
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

int FreshSeed() {
  std::random_device device;
  char id[16];
  for (int i = 0; i < 16; i += 4) {
    std::uint32_t word = device();
    for (int b = 0; b < 4; ++b) id[i + b] = static_cast<char>((word >> (8 * b)) & 0xff);
  }
  const std::size_t h = std::hash<std::string_view>{}(std::string_view(id, sizeof id));
  // Folds the upper half of the hash into the lower; the shift needs a 64-bit size_t.
  return static_cast<int>(static_cast<std::uint32_t>(h ^ (h >> 32)));
}
} // namespace

RandomUtil::RandomUtil() : RandomUtil(FreshSeed()) {}

RandomUtil::RandomUtil(int seed) : _seed(seed) {
  // Goes through 32 unsigned bits, so -1 becomes 0xFFFFFFFF without sign extension.
  std::uint64_t x = static_cast<std::uint32_t>(seed);
  for (auto& s : _state) s = engine::splitMix64(x);
}

std::uint64_t RandomUtil::Next() {
  // xoshiro256**
  const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
  const std::uint64_t t = _state[1] << 17;
  _state[2] ^= _state[0];
  _state[3] ^= _state[1];
  _state[1] ^= _state[2];
  _state[0] ^= _state[3];
  _state[2] ^= t;
  _state[3] = Rotl(_state[3], 45);
  return result;
}

// Keeps the top 53 bits, as many as a double holds exactly.
double RandomUtil::NextDouble() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

int RandomUtil::NextInt(int bound) {
  if (bound <= 1) return 0;
  // Rejects the top partial block so every remainder is equally likely.
  const std::uint64_t range = static_cast<std::uint64_t>(bound);
  // For bound 6 the limit is 2^64 - 4, a multiple of 6, so only the top four values are redrawn.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t x = Next();
  while (x >= limit) x = Next();
  return static_cast<int>(x % range);
}

// Narrowing to float can round up to 1, which the cap prevents.
float RandomUtil::Value() { return std::min(static_cast<float>(NextDouble()), 0.99999f); }

int RandomUtil::RandomRange(int minInclusive, int maxInclusive) {
  const std::int64_t span = std::abs(static_cast<std::int64_t>(maxInclusive) - minInclusive);
  const float k = engine::math::round(Value() * static_cast<float>(span + 1));
  // For 0 to 3, Value() * 4 can round to 4, which is brought back to 3.
  const std::int64_t clamped = std::clamp(static_cast<std::int64_t>(k), std::int64_t{0}, span);
  return static_cast<int>(minInclusive + clamped);
}

int RandomUtil::RandomWeightedChoiceIndex(std::size_t itemCount, std::span<const float> weights) {
  if (itemCount == 0) throw std::invalid_argument("Items list for random choice empty");
  if (weights.size() != itemCount) throw std::invalid_argument("Number of weights and items should be equal");
  float sum = 0.0f;
  for (float w : weights) sum += w;
  const float target = sum * Value();
  float total = 0.0f;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    total += weights[i];
    // With weights 1, 0, 3 a target of 0.8 gives index 0 and a target of 1 gives index 2: the
    // strict comparison passes over the zero weight.
    if (target < total) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

void RandomUtil::LogWeightCountMismatch() {
  engine::log::error("Cannot do weighted shuffle when number of weights and items differ!");
}

} // namespace velora
