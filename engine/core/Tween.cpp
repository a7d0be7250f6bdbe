/*
 * Turns a tween's linear progress into an eased fraction with stateless formulas, clamping first
 * so that input out of range lands on an end.
 */
#include "engine/core/Tween.h"

#include <cmath>

namespace engine {

float ease(Ease curve, float t) {
  t = math::clamp01(t);
  switch (curve) {
    case Ease::linear: return t;
    case Ease::inQuad: return t * t;
    case Ease::outQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::inOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::inCubic: return t * t * t;
    case Ease::outCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::inOutCubic: {
      float u = 1.0f - t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::inOutSine: return 0.5f - 0.5f * std::cos(t * math::kPi);
    case Ease::outBack: {
      // c3 = c1 + 1 makes the curve start at 0: 1 - c3 + c1. At t = 0.5 it is already near 1.088.
      constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
      float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::outBounce: {
      // Four parabolas that meet at 1, because n is d squared; their low points rise from 0
      // through 0.75 and 0.9375 to 0.984375.
      constexpr float n = 7.5625f, d = 2.75f;
      if (t < 1.0f / d) return n * t * t;
      if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

} // namespace engine
