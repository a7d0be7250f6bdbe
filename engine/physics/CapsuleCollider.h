#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis. height is the full length, caps included; a
/// height below twice the radius gives a sphere. The radius scales with the larger
/// of the two other axes of the object's scale, the height with the axis itself.
class CapsuleColliderSettings {
public:
  enum class Axis { x = 0, y = 1, z = 2 };

private:
  friend class CapsuleCollider;
  friend struct physics_detail::Impl;
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::y;
};

class CapsuleCollider : public WithSettings<Collider, CapsuleColliderSettings> {
public:
  CapsuleCollider() : WithSettings(ColliderKind::capsule) {}

  /// Local units.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);
  /// Local units.
  float radius() const { return radius_; }
  void setRadius(float r);
  /// Local units.
  float height() const { return height_; }
  void setHeight(float h);
  Axis direction() const { return direction_; }
  void setDirection(Axis a);
};

} // namespace engine
