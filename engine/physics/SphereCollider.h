#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereColliderSettings {
  friend class SphereCollider;
  friend struct physics_detail::Impl;
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

/// A sphere in the object's frame; its radius scales with the largest axis of the object's scale.
class SphereCollider : public WithSettings<Collider, SphereColliderSettings> {
public:
  SphereCollider() : WithSettings(ColliderKind::sphere) {}

  /// Local units.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);
  /// Local units.
  float radius() const { return radius_; }
  void setRadius(float r);
};

} // namespace engine
