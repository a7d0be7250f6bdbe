/*
 * Eases and limits vectors, using the engine's scalar math for each component or for the angle.
 */
#include "Utils/VectorUtils.h"

#include <cmath>

namespace velora::VectorUtils {

using engine::Vec2;
using engine::Vec3;
namespace m = engine::math;

Vec2 SmoothStep(const Vec2& a, const Vec2& b, float t) { return {m::smoothStep(a.x, b.x, t), m::smoothStep(a.y, b.y, t)}; }

Vec3 SmoothStep(const Vec3& a, const Vec3& b, float t) {
  return {m::smoothStep(a.x, b.x, t), m::smoothStep(a.y, b.y, t), m::smoothStep(a.z, b.z, t)};
}

Vec2 ClampAngleBetween(const Vec2& reference, const Vec2& c, float limitDegrees) {
  // The limit applies in degrees, before the conversion to radians: 50 with a limit of 30 turns by
  // 30, -50 by -30.
  const float angle = m::clamp(m::signedAngle(reference, c), -limitDegrees, limitDegrees) * m::kDeg2Rad;
  const float cs = std::cos(angle), sn = std::sin(angle);
  const Vec2 turned{reference.x * cs - reference.y * sn, reference.x * sn + reference.y * cs};
  return m::normalize(turned) * glm::length(c);
}

Vec3 ClampDistance(const Vec3& p, const Vec3& q, float maxDistance) {
  const Vec3 d = q - p;
  const float length = glm::length(d);
  // With a limit of zero or more this also catches p equal to q, so the division below never meets
  // a zero length.
  if (length <= maxDistance) return q;
  return p + d * (maxDistance / length);
}

} // namespace velora::VectorUtils
