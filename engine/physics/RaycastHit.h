#pragma once
// One hit of a ray query.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Collider;
class Component;
class RigidBody;
class Transform;

struct RaycastHit {
  /// World point where the ray meets the surface.
  Vec3 point{0.0f};
  /// World normal of the surface there, unit length, facing the ray's side.
  Vec3 normal{0.0f};
  /// m from the ray origin.
  float distance = 0.0f;
  /// The hit collider; reads as absent once it is destroyed.
  Handle<Collider> collider;
  /// Triangle of a mesh collider, else -1.
  int triangleIndex = -1;
  /// The collider's userValue and userComponent at the time of the hit.
  std::uint32_t userValue = 0;
  Handle<Component> userComponent;

  /// The body the collider belongs to, if any (null once the collider is gone).
  RigidBody* rigidBody() const;
  /// The collider's transform (the collider must still exist).
  Transform& transform() const;
};

} // namespace engine
