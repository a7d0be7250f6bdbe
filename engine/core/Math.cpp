/*
 * Scalar, vector and rotation helpers that take and return angles in degrees, converting to
 * radians only around the trigonometric and glm calls. The rotation functions build on each other:
 * euler multiplies angleAxis turns, and rotateTowards measures with angle and then steps with
 * slerp.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine::math {

// Also works for a falling range: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}




float moveTowards(float current, float target, float maxDelta) {
  // Landing exactly on the target prevents overshoot: from 8 towards 10 by 3 gives 10, not 11.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  // The curve 3t² - 2t³ is flat at both ends; t = 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float round(float x) { return std::nearbyint(x); } // default rounding mode: halves to even
int roundToInt(float x) { return static_cast<int>(std::nearbyint(x)); }
int floorToInt(float x) { return static_cast<int>(std::floor(x)); }

bool approximately(float a, float b) {
  // The absolute term lets two zeros pass the strict comparison, where the relative term is 0.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kFloatEpsilon * 8.0f);
}


Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}





float angle(const Vec3& a, const Vec3& b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  return std::acos(clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float signedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
  // The cross product's side along the axis gives the sign; parallel or opposite vectors count as
  // positive.
  return angle(a, b) * (glm::dot(axis, cross(a, b)) >= 0.0f ? 1.0f : -1.0f);
}

float angle(const Vec2& a, const Vec2& b) {
  float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float signedAngle(const Vec2& a, const Vec2& b) {
  return angle(a, b) * sign(a.x * b.y - a.y * b.x);
}

Vec3 project(const Vec3& v, const Vec3& onNormal) {
  float nn = glm::dot(onNormal, onNormal);
  if (nn < 1e-15f) return Vec3(0.0f);
  // Dividing by the squared length means onNormal need not be a unit vector.
  return onNormal * (glm::dot(v, onNormal) / nn);
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - project(v, planeNormal); }

Vec3 clampMagnitude(const Vec3& v, float maxLength) {
  float sq = glm::dot(v, v);
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

bool equal(const Vec3& a, const Vec3& b) { return sqrMagnitude(a - b) < 1e-10f; }
bool equal(const Vec2& a, const Vec2& b) {
  Vec2 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

Quat identity() { return Quat(1, 0, 0, 0); }

Quat angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat euler(float x, float y, float z) {
  return angleAxis(y, kUp) * angleAxis(x, kRight) * angleAxis(z, kForward);
}

Quat euler(const Vec3& d) { return euler(d.x, d.y, d.z); }

namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
} // namespace

Vec3 eulerAngles(const Quat& qIn) {
  // R = Ry * Rx * Rz. Its matrix entries give: m[2][1] (row 1, col 2) = -sin(x),
  // m02 = cos x sin y, m22 = cos x cos y, m10 = cos x sin z, m11 = cos x cos z.
  Quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q); // column-major: m[col][row]
  float sx = -m[2][1];
  sx = clamp(sx, -1.0f, 1.0f);
  float x, y, z;
  // Near a pitch of ±90 degrees cos x vanishes, leaving both atan2 calls below without usable
  // arguments.
  if (std::fabs(sx) < 0.9999999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into yaw.
    x = sx > 0 ? kPi / 2 : -kPi / 2;
    z = 0.0f;
    // With roll fixed at 0 the first column is (cos y, 0, -sin y). Pitch 90, yaw 30, roll 10 comes
    // back as yaw 20.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  Vec3 f = normalize(forwardIn);
  if (glm::dot(f, f) == 0.0f) return identity();
  Vec3 up = normalize(upIn);
  Vec3 right = cross(up, f);
  if (glm::dot(right, right) < 1e-12f) {
    // Up parallel to forward: any perpendicular right will do.
    right = cross(kUp, f);
    // Reached when forward is itself vertical, so kUp gives no perpendicular either.
    if (glm::dot(right, right) < 1e-12f) right = cross(kForward, f);
  }
  right = glm::normalize(right);
  Vec3 newUp = cross(f, right);
  glm::mat3 m(right, newUp, f); // columns: images of x, y, z
  return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(const Vec3& a, const Vec3& b) {
  Vec3 na = normalize(a), nb = normalize(b);
  float d = glm::dot(na, nb);
  if (d >= 1.0f - 1e-7f) return identity();
  // Opposite directions have a zero cross product, so a perpendicular axis is picked for the half
  // turn.
  if (d <= -1.0f + 1e-7f) {
    Vec3 axis = cross(kRight, na);
    if (glm::dot(axis, axis) < 1e-8f) axis = cross(kUp, na);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  Vec3 axis = glm::normalize(cross(na, nb));
  return glm::angleAxis(std::acos(clamp(d, -1.0f, 1.0f)), axis);
}

Quat lerp(const Quat& a, const Quat& bIn, float t) {
  t = clamp01(t);
  // q and -q are the same rotation; flipping the sign keeps the blend on the shorter arc.
  Quat b = glm::dot(a, bIn) < 0.0f ? -bIn : bIn;
  Quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(r);
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

float angle(const Quat& a, const Quat& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  // Angles below about 0.16 degrees read as 0, which makes rotateTowards snap to its target.
  if (d > 1.0f - 1e-6f) return 0.0f;
  // A quaternion holds half the angle, hence the doubling: a dot of 0.7071 means 90 degrees.
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float a = angle(from, to);
  if (a == 0.0f) return to;
  // With 90 degrees to go and 30 allowed, t is 1/3; the cap at 1 stops overshoot.
  return slerp(from, to, std::min(1.0f, maxDegrees / a));
}

Quat inverse(const Quat& q) { return glm::inverse(q); }

bool equal(const Quat& a, const Quat& b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f; }



} // namespace engine::math
