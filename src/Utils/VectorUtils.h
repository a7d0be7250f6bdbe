#pragma once
// Small vector helpers.
#include "engine/core/Math.h"

namespace velora::VectorUtils {

/// a + (b - a) t, t not clamped.
inline engine::Vec2 UnsafeLerp(const engine::Vec2& a, const engine::Vec2& b, float t) { return a + (b - a) * t; }
inline engine::Vec3 UnsafeLerp(const engine::Vec3& a, const engine::Vec3& b, float t) { return a + (b - a) * t; }
/// Per component, with t clamped to [0, 1] and eased by 3t² - 2t³.
engine::Vec2 SmoothStep(const engine::Vec2& a, const engine::Vec2& b, float t);
engine::Vec3 SmoothStep(const engine::Vec3& a, const engine::Vec3& b, float t);
/// The reference turned towards c by the signed angle from r to c, clamped to
/// ±limitDegrees, with the length of c.
engine::Vec2 ClampAngleBetween(const engine::Vec2& reference, const engine::Vec2& c, float limitDegrees);
/// q when it lies within maxDistance of p, else the point at maxDistance towards q.
engine::Vec3 ClampDistance(const engine::Vec3& p, const engine::Vec3& q, float maxDistance);

} // namespace velora::VectorUtils
