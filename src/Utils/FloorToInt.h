#pragma once
// Rounds down to a 32-bit integer, saturating at its range; NaN reads as 0. Coins
// and scores are always rounded down.
#include <algorithm>
#include <climits>
#include <cmath>

namespace velora {

inline int FloorToInt(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::floor(v), double(INT_MIN), double(INT_MAX)));
}

} // namespace velora
