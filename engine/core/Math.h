#pragma once
// Maths helpers for the y-up, z-forward frame with Euler angles in degrees
// composed as Ry(y) * Rx(x) * Rz(z).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = std::numbers::pi_v<float>;
// Rounded once from the exact ratios: 180 / kPi in floats lands a step below 57.29578.
inline constexpr float kDeg2Rad = static_cast<float>(std::numbers::pi / 180.0);
inline constexpr float kRad2Deg = static_cast<float>(180.0 / std::numbers::pi);
/// The smallest positive (denormal) float.
inline constexpr float kFloatEpsilon = std::numeric_limits<float>::denorm_min();

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

/// +1 for x >= 0 (zero included), -1 otherwise.
inline float sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }
inline bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline float clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float v);
/// t - floor(t / length) * length, clamped to [0, length].
inline float repeat(float t, float length) {
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
/// Blend of angles in degrees along the shorter way.
inline float lerpAngle(float a, float b, float t) {
  float d = repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return a + d * clamp01(t);
}
/// Signed shortest difference b - a in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
  float d = repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
float moveTowards(float current, float target, float maxDelta);
float smoothStep(float from, float to, float t);
/// Rounds halves to the even integer.
float round(float x);
int roundToInt(float x);
/// Truncates toward minus infinity.
int floorToInt(float x);
/// |b - a| below a tiny relative tolerance.
bool approximately(float a, float b);

inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
/// v / |v| when |v| > 1e-5, else zero.
inline Vec3 normalize(const Vec3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0.0f);
}
inline Vec2 normalize(const Vec2& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec2(0.0f);
}
inline float magnitude(const Vec3& v) { return glm::length(v); }
inline float sqrMagnitude(const Vec3& v) { return glm::dot(v, v); }
inline float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
inline float dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Degrees in [0, 180].
float angle(const Vec3& a, const Vec3& b);
float signedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
float angle(const Vec2& a, const Vec2& b);
/// Positive counter-clockwise.
float signedAngle(const Vec2& a, const Vec2& b);
Vec3 project(const Vec3& v, const Vec3& onNormal);
Vec3 projectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 clampMagnitude(const Vec3& v, float maxLength);
/// |a - b|^2 < 1e-10.
bool equal(const Vec3& a, const Vec3& b);
bool equal(const Vec2& a, const Vec2& b);

// Rotations.
Quat identity();
/// Euler angles in degrees: roll about z, then pitch about x, then yaw about y.
Quat euler(float x, float y, float z);
Quat euler(const Vec3& degrees);
/// Each angle in [0, 360), pitch taken in [-90, 90] before wrapping.
Vec3 eulerAngles(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
/// +z along forward, +y as close to up as possible; identity for a zero forward.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
/// Rotation turning direction a onto direction b.
Quat fromToRotation(const Vec3& a, const Vec3& b);
/// Normalised linear blend, the shorter way.
Quat lerp(const Quat& a, const Quat& b, float t);
Quat slerp(const Quat& a, const Quat& b, float t);
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat inverse(const Quat& q);
/// Degrees between two rotations.
float angle(const Quat& a, const Quat& b);
/// dot(a, b) > 1 - 1e-6: q and -q are the same rotation.
bool equal(const Quat& a, const Quat& b);
inline Vec3 rotate(const Quat& q, const Vec3& v) { return q * v; }

/// translate * rotate * scale.
inline Mat4 trs(const Vec3& p, const Quat& r, const Vec3& s) {
  glm::mat3 rm = glm::mat3_cast(r);
  Mat4 m(1.0f);
  m[0] = Vec4(rm[0] * s.x, 0.0f);
  m[1] = Vec4(rm[1] * s.y, 0.0f);
  m[2] = Vec4(rm[2] * s.z, 0.0f);
  m[3] = Vec4(p, 1.0f);
  return m;
}

} // namespace math
} // namespace engine
