#pragma once
// Colliders: the shapes of scene objects for contacts and ray queries.
//
// A collider joins the physics world of its scene while it is enabled on an
// active object. Its body is the nearest RigidBody on its own object or above it;
// all colliders of that tree (down to objects that carry a body of their own)
// form that body's shape. A collider without a body is static: it follows its
// object whenever the object moves. The collider's layer is its object's layer.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct ColliderState;
struct Impl;
}

enum class ColliderKind { box, sphere, capsule, mesh };

class ColliderSettings {
public:
  /// What the game says this collider is (a surface, a road piece), handed back
  /// on every ray hit so a query never looks components up on the hit object.
  std::uint32_t userValue = 0;
  Handle<Component> userComponent;

private:
  friend class Collider;
  friend struct physics_detail::Impl;
  bool trigger_ = false;
};

/// A copy joins the physics world when it is enabled.
class Collider : public WithSettings<Component, ColliderSettings> {
public:
  Collider();
  ~Collider() override;

  ColliderKind kind() const { return kind_; }

  /// A trigger reports entering colliders and pushes nothing.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);

  /// [0, 31]; the layer of the collider's object.
  int layer() const;
  /// The body this collider belongs to, or null for a static collider.
  RigidBody* attachedRigidBody() const;
  /// World box around the shape; empty (at the object's position) while not in a world.
  Bounds bounds() const;
  /// Casts a ray against this collider alone (triggers included; a ray starting
  /// inside misses). direction need not be unit length. maxDistance in m.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const;

  /// Whether the collider is in a physics world now.
  bool registered() const { return state_ != nullptr; }
  physics_detail::ColliderState* state() const { return state_.get(); }

  void onEnable() override;
  void onDisable() override;

protected:
  explicit Collider(ColliderKind kind);
  /// Subclasses call this when a setting of the shape changes.
  void shapeChanged();

private:
  friend struct physics_detail::Impl;
  /// The world went first: forget the registration without touching it.
  static void releaseState(Collider& c);
  ColliderKind kind_ = ColliderKind::box; // fixed by the type
  std::unique_ptr<physics_detail::ColliderState> state_;
};

} // namespace engine
