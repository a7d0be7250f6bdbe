/*
 * Combines the hashes of both ends, so equal ranges always hash alike.
 */
#include "RoadGeneration/FloatRange.h"

#include <functional>

namespace velora {

std::size_t FloatRange::GetHashCode() const {
  std::size_t h = std::hash<float>{}(_min);
  return h ^ (std::hash<float>{}(_max) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

} // namespace velora
