/*
 * Mixes the stage's seed with a piece's number, so the same pair gives the same seed again.
 */
#include "content/scenery/SceneryKit.h"

#include <cstdint>

namespace content {

int SceneryKit::PieceSeed(int n) const {
  // splitmix64's finaliser: neighbouring pieces get unrelated seeds.
  std::uint64_t z = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 32) ^
                    static_cast<std::uint32_t>(n);
  // Without this offset, seed 0 and piece 0 would stay 0.
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<int>(static_cast<std::uint32_t>(z));
}

} // namespace content
