#pragma once
// What a collision-enter callback is told about the contact.
#include "engine/core/Math.h"

#include <span>

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct ContactPoint {
  /// World point midway between the two surfaces.
  Vec3 point{0.0f};
  /// World unit normal, pointing from the other collider towards this one.
  Vec3 normal{0.0f};
  /// m; negative while the two overlap.
  float separation = 0.0f;
};

struct Collision {
  /// The other collider of the pair.
  Collider* collider = nullptr;
  /// The body the other collider belongs to; null for a static collider.
  RigidBody* rigidBody = nullptr;
  /// Contact points of the pair in this step; valid during the callback only.
  std::span<const ContactPoint> contacts;
  /// m/s; this side's velocity minus the other's, both taken before the step.
  Vec3 relativeVelocity{0.0f};
  /// N·s; the sum of the normal impulses the solver applied to separate the pair in this step.
  float impulse = 0.0f;

  GameObject& gameObject() const;
  Transform& transform() const;
};

} // namespace engine
