/*
 * Answers ray queries against one physics world and forwards stepping, settings and counts to its
 * Impl. A query first normalizes and checks its ray, then syncs moved transforms, then lets the
 * Impl visit candidate colliders and runs the exact rayTest on each. The single and batched
 * queries keep the nearest hit per ray, while raycastAll collects them all. The batched query and
 * the span form of raycastAll reuse member buffers, so calls on one world share that storage.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/internal/PhysicsImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A null collider gives a null body here, whereas the transform and gameObject accessors below
// dereference it and need a collider that is still there.
RigidBody* RaycastHit::rigidBody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidBody() : nullptr;
}
Transform& RaycastHit::transform() const { return collider->transform(); }
GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<physics_detail::Impl>(world, *this)) {}
// Defined here because the header only forward-declares Impl, and unique_ptr needs the complete
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

World& PhysicsWorld::world() const { return *impl_->world; }
Layers& PhysicsWorld::layers() { return impl_->layers; }
const Layers& PhysicsWorld::layers() const { return impl_->layers; }
Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(const Vec3& g) { impl_->gravity = g; }

namespace {
/// A usable ray: unit direction and a finite positive length, else false.
bool prepareRay(const Vec3& origin, const Vec3& direction, float& maxDistance, Vec3& dir) {
  dir = math::normalize(direction);
  if (dir == Vec3(0.0f) || !std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
    return false;
  if (!(maxDistance > 0.0f)) return false; // also NaN
  // An infinite length passes the test above and becomes kMaxRayDistance here.
  maxDistance = std::min(maxDistance, PhysicsWorld::kMaxRayDistance);
  return true;
}
} // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) {
  Vec3 dir;
  if (!prepareRay(origin, direction, maxDistance, dir)) return false;
  impl_->sync(false);
  bool found = false;
  RaycastHit candidate;
  impl_->visitRay(origin, dir, maxDistance, mask, triggers,
                  [&](const physics_detail::ColliderState& c, const btTransform& pose) {
                    // Once something is hit, its distance becomes the limit for later tests, and
                    // the strict comparison keeps the first of two equal hits. With colliders at
                    // 8, 5 and 6 m visited in that order, 8 is stored, 5 replaces it, and 6
                    // cannot.
                    if (physics_detail::rayTest(c, pose, origin, dir, found ? hit.distance : maxDistance, candidate) &&
                        (!found || candidate.distance < hit.distance)) {
                      hit = candidate;
                      found = true;
                    }
                  });
  return found;
}

std::uint32_t PhysicsWorld::raycastEach(std::span<const Vec3> origins, std::span<const Vec3> directions,
                                        std::span<RaycastHit> hits, float maxDistance, LayerMask mask,
                                        QueryTriggers triggers) {
  // The result has one bit per ray in 32 bits, so further rays are ignored: 40 origins with 35
  // directions and 35 hits give 32 rays.
  const std::size_t count = std::min({origins.size(), directions.size(), hits.size(), std::size_t{32}});
  // The rays raycast would cast, each with its own length (cut as raycast cuts it).
  rayOrigins_.clear();
  rayDirections_.clear();
  // Maps each packed ray back to the caller's index, since unusable rays are left out. If ray 1 of
  // three has a zero direction, this holds {0, 2}; hits on both remaining rays set bits 0 and 2,
  // and the result is 5.
  rayIndex_.clear();
  float length = maxDistance;
  for (std::size_t i = 0; i < count; ++i) {
    Vec3 dir;
    float cut = maxDistance;
    if (!prepareRay(origins[i], directions[i], cut, dir)) continue;
    // Every accepted ray starts from the same maxDistance and is cut alike, so one length serves
    // them all.
    length = cut;
    rayOrigins_.push_back(origins[i]);
    rayDirections_.push_back(dir);
    rayIndex_.push_back(static_cast<std::uint32_t>(i));
  }
  if (rayOrigins_.empty()) return 0;
  impl_->sync(false);
  std::uint32_t found = 0;
  RaycastHit candidate;
  impl_->visitRays(rayOrigins_, rayDirections_, length, mask, triggers,
                   [&](std::size_t r, const physics_detail::ColliderState& c, const btTransform& pose) {
                     const std::uint32_t bit = 1u << rayIndex_[r];
                     RaycastHit& hit = hits[rayIndex_[r]];
                     const bool has = (found & bit) != 0;
                     // The caller's hit is read only once its bit is set, so whatever the array
                     // held before has no influence.
                     if (physics_detail::rayTest(c, pose, rayOrigins_[r], rayDirections_[r], has ? hit.distance : length,
                                                 candidate) &&
                         (!has || candidate.distance < hit.distance)) {
                       hit = candidate;
                       found |= bit;
                     }
                   });
  return found;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
  RaycastHit hit;
  return raycast(origin, direction, hit, maxDistance, mask, triggers);
}

std::size_t PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                                     float maxDistance, LayerMask mask, QueryTriggers triggers) {
  // Cleared before the ray is checked, so an unusable ray leaves an empty list and not the
  // previous hits.
  hits.clear();
  Vec3 dir;
  if (!prepareRay(origin, direction, maxDistance, dir)) return 0;
  impl_->sync(false);
  RaycastHit candidate;
  impl_->visitRay(origin, dir, maxDistance, mask, triggers,
                  [&](const physics_detail::ColliderState& c, const btTransform& pose) {
                    // Tests against the full length each time, because a nearer hit must not hide
                    // those behind it.
                    if (physics_detail::rayTest(c, pose, origin, dir, maxDistance, candidate)) hits.push_back(candidate);
                  });
  return hits.size();
}

std::span<const RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                     LayerMask mask, QueryTriggers triggers) {
  // Refills the shared buffer, which is why a span from an earlier call stops being valid.
  raycastAll(origin, direction, hitBuffer_, maxDistance, mask, triggers);
  return hitBuffer_;
}

void PhysicsWorld::syncTransforms() { impl_->sync(true); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
void PhysicsWorld::stepSimulation(float dt) { impl_->step(dt); }
void PhysicsWorld::dispatchStepEvents() { impl_->dispatchEvents(); }

namespace physics_detail {
MeshContactCulling& meshContactCulling(PhysicsWorld& world) { return world.impl().dispatcher.culling; }
} // namespace physics_detail

} // namespace engine
