#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxColliderSettings {
  friend class BoxCollider;
  friend struct physics_detail::Impl;
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

/// A box in the object's frame, scaled with the object.
class BoxCollider : public WithSettings<Collider, BoxColliderSettings> {
public:
  BoxCollider() : WithSettings(ColliderKind::box) {}

  /// Local units.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);
  /// Local units; full edge lengths.
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& s);
};

} // namespace engine
