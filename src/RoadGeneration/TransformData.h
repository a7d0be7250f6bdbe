#pragma once
// A pose (position, rotation, scale) as a plain value, so footprints can be moved
// between a piece's frame and the world without touching scene objects.
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace velora {

struct TransformData {
  engine::Vec3 Position{0.0f};     ///< world position, m
  engine::Quat Rotation{1, 0, 0, 0};
  engine::Vec3 Scale{1.0f};        ///< world (lossy) scale

  TransformData() = default;
  TransformData(const engine::Vec3& position, const engine::Quat& rotation, const engine::Vec3& scale)
      : Position(position), Rotation(rotation), Scale(scale) {}

  /// World position, world rotation and lossy scale of the transform.
  static TransformData FromTransform(const engine::Transform& transform);

  /// Rotation * (point * Scale) + Position.
  engine::Vec3 TransformPoint(const engine::Vec3& point) const;
  /// The inverse of the translate-rotate-scale map; a zero scale axis maps to 0.
  engine::Vec3 InverseTransformPoint(const engine::Vec3& point) const;
  /// `point` read as a pose in this pose's frame, expressed in the world.
  TransformData TransformPoint(const TransformData& point) const;
  /// The world pose `point` expressed in this pose's frame. Meant for unit scales:
  /// any other scale logs a warning (the result is computed all the same).
  TransformData InverseTransformPoint(const TransformData& point) const;

  /// Positions, rotations and scales equal under the engine's vector and quaternion equality.
  bool Equals(const TransformData& other) const;
};

} // namespace velora
