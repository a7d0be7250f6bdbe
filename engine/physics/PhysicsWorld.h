#pragma once
// The physics of one world: bodies, colliders, ray queries and contacts, stepped
// once per physics step of the world (1/60 s) with gravity (0, -9.81, 0).
//
// Found with world.module<PhysicsWorld>() (made on first use). Colliders and
// bodies join it by themselves while enabled on active objects.
//
// Each step: transforms that moved are read into the simulation, forces apply,
// the simulation advances one step of exactly dt, and the objects of moving
// bodies take the bodies' poses. Contacts are collected into our own list and
// delivered after the step (onTriggerEnter, onCollisionEnter on the enabled
// components of both colliders' objects, and of their bodies' objects), once per
// touching pair of colliders until the pair separates. Callbacks may create,
// destroy and deactivate objects; a collider that leaves the world in a callback
// hears nothing more. Pairs need a moving (non-kinematic) body, or a trigger and
// any body.
#include "engine/core/Math.h"
#include "engine/core/WorldModule.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class World;
class Collider;
class RigidBody;
namespace physics_detail {
struct Impl;
}

class PhysicsWorld final : public WorldModule {
public:
  /// m; rays longer than this (or infinite) are cut to it.
  static constexpr float kMaxRayDistance = 100000.0f;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const;

  Layers& layers();
  const Layers& layers() const;

  /// m/s².
  Vec3 gravity() const;
  void setGravity(const Vec3& g);

  /// The nearest hit along the ray (direction need not be unit length; a zero
  /// direction hits nothing). A ray does not hit a collider it starts inside.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
               float maxDistance = kMaxRayDistance, LayerMask mask = kDefaultRaycastLayers,
               QueryTriggers triggers = QueryTriggers::ignore);
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kMaxRayDistance,
               LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::ignore);
  /// Up to 32 rays of one length and mask in one walk of the world, each with the hit
  /// raycast would give it: bit i of the result tells whether ray i hit (hits[i]).
  /// directions need not be unit length; hits needs one entry per ray, and only
  /// those of rays that hit are written.
  std::uint32_t raycastEach(std::span<const Vec3> origins, std::span<const Vec3> directions,
                            std::span<RaycastHit> hits, float maxDistance = kMaxRayDistance,
                            LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::ignore);
  /// Every hit along the ray, one per collider, in no promised order. Fills hits
  /// (cleared first; its capacity is reused) and returns their number.
  std::size_t raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                         float maxDistance = kMaxRayDistance, LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::ignore);
  /// The same into a buffer of the world, valid until the next call.
  std::span<const RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                         float maxDistance = kMaxRayDistance,
                                         LayerMask mask = kDefaultRaycastLayers,
                                         QueryTriggers triggers = QueryTriggers::ignore);

  /// Reads moved transforms into the simulation now (queries and steps do it by themselves).
  void syncTransforms();

  std::size_t colliderCount() const;
  std::size_t bodyCount() const;

  // WorldModule.
  void stepSimulation(float dt) override;
  void dispatchStepEvents() override;

  physics_detail::Impl& impl() { return *impl_; }

private:
  std::unique_ptr<physics_detail::Impl> impl_;
  std::vector<RaycastHit> hitBuffer_;
  std::vector<Vec3> rayOrigins_, rayDirections_;
  std::vector<std::uint32_t> rayIndex_;
};

} // namespace engine
