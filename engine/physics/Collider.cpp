/*
 * Keeps a collider registered with its world's physics while it is enabled, and passes later edits
 * on to that registration. Enabling creates the state and hands it to the Impl; disabling or
 * destruction takes it out again, so a null state_ means not registered. The shape setters store
 * their value and call shapeChanged, which only marks the shape dirty, while bounds and raycast
 * sync before they read it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/PhysicsImpl.h"

#include <cmath>

namespace engine {

Collider::Collider() = default;
Collider::Collider(ColliderKind kind) : kind_(kind) {}

Collider::~Collider() {
  // Covers a collider destroyed while still registered: the Impl must let go of the state before
  // state_ frees it.
  if (state_) state_->impl->removeCollider(*state_);
}

// With state_ null, a later onDisable or destructor skips the Impl, which may be gone by then.
void Collider::releaseState(Collider& c) { c.state_.reset(); }

void Collider::onEnable() {
  if (state_) return;
  physics_detail::Impl& impl = world().module<PhysicsWorld>().impl();
  // Each registration takes a new id, so a collider enabled again does not return under its old
  // one.
  state_ = std::make_unique<physics_detail::ColliderState>(impl, *this, impl.nextId++);
  impl.addCollider(*state_);
}

void Collider::onDisable() {
  if (!state_) return;
  state_->impl->removeCollider(*state_);
  state_.reset();
}

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (state_) {
    // The current body is passed back, so the owner stays the same.
    state_->impl->setOwner(*state_, state_->body, true);
    state_->impl->forgetPairs(state_->id);
  }
}

void Collider::shapeChanged() {
  if (!state_) return;
  state_->shapeDirty = true;
  state_->impl->edited();
}

int Collider::layer() const { return gameObject().layer(); }

RigidBody* Collider::attachedRigidBody() const { return state_ && state_->body ? state_->body->body : nullptr; }

Bounds Collider::bounds() const {
  if (!state_) return {transform().position(), Vec3(0.0f)};
  state_->impl->sync(false);
  // state_ is tested again because the sync ran in between; without a built shape the box is
  // empty.
  if (!state_ || !state_->shape) return {transform().position(), Vec3(0.0f)};
  btVector3 mn, mx;
  state_->shape->getAabb(state_->worldPose(), mn, mx);
  return Bounds::fromMinMax(physics_detail::toVec(mn), physics_detail::toVec(mx));
}

bool Collider::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const {
  if (!state_) return false;
  Vec3 dir = math::normalize(direction);
  // The negated comparison also rejects a NaN length.
  if (dir == Vec3(0.0f) || !(maxDistance > 0.0f)) return false;
  maxDistance = std::min(maxDistance, PhysicsWorld::kMaxRayDistance);
  state_->impl->sync(false);
  return state_ && physics_detail::rayTest(*state_, state_->worldPose(), origin, dir, maxDistance, hit);
}

void BoxCollider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}
void BoxCollider::setSize(const Vec3& s) {
  size_ = s;
  shapeChanged();
}
void SphereCollider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}
void SphereCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}
void CapsuleCollider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}
void CapsuleCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
  height_ = h;
  shapeChanged();
}
void CapsuleCollider::setDirection(Axis a) {
  direction_ = a;
  shapeChanged();
}
void MeshCollider::setMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  shapeChanged();
}
void MeshCollider::setConvex(bool convex) {
  convex_ = convex;
  shapeChanged();
}
MeshPtr MeshCollider::resolvedMesh() const {
  if (mesh_) return mesh_;
  if (const MeshFilter* filter = getComponent<MeshFilter>()) return filter->mesh;
  return nullptr;
}

} // namespace engine
