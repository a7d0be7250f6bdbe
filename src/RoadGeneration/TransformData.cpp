/*
 * Converts points and poses between a pose's own frame and the world. Points are scaled, rotated,
 * then moved, and the inverse undoes this in reverse order. The pose overloads use the point
 * versions for position and combine rotation and scale separately.
 */
#include "RoadGeneration/TransformData.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace velora {
namespace {
using engine::Vec3;

// A zero divisor gives 0 instead of infinity or NaN, so a flattened axis cannot spoil later
// arithmetic.
float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }
Vec3 SafeDivide(const Vec3& a, const Vec3& b) {
  return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
bool IsUnitScale(const Vec3& s) { return engine::math::equal(s, Vec3(1.0f)); }
} // namespace

TransformData TransformData::FromTransform(const engine::Transform& transform) {
  return {transform.position(), transform.rotation(), transform.lossyScale()};
}

Vec3 TransformData::TransformPoint(const Vec3& point) const { return Rotation * (point * Scale) + Position; }

Vec3 TransformData::InverseTransformPoint(const Vec3& point) const {
  // Example without rotation: position 10, scale 2 and world x 16 give (16 - 10) / 2 = 3.
  return SafeDivide(glm::inverse(Rotation) * (point - Position), Scale);
}

TransformData TransformData::TransformPoint(const TransformData& point) const {
  // The order matters: the inner rotation applies first, then this pose's.
  return {TransformPoint(point.Position), Rotation * point.Rotation, Scale * point.Scale};
}

TransformData TransformData::InverseTransformPoint(const TransformData& point) const {
  // Uneven scale combined with rotation can produce shear, which separate rotation and scale
  // fields cannot hold.
  if (!IsUnitScale(Scale) || !IsUnitScale(point.Scale))
    engine::log::warning("TransformData.InverseTransformPoint does not work when scale is not one!");
  return {InverseTransformPoint(point.Position), glm::inverse(Rotation) * point.Rotation,
          SafeDivide(point.Scale, Scale)};
}

bool TransformData::Equals(const TransformData& other) const {
  return engine::math::equal(Position, other.Position) && engine::math::equal(Rotation, other.Rotation) &&
         engine::math::equal(Scale, other.Scale);
}

} // namespace velora
