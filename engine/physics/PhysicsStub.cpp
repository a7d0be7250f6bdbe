// Temporary: lets the API link while the simulation is written.
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace physics_detail {
// The headers only declare these types, but the destructors below destroy them through smart
// pointers, which needs complete types, even empty ones.
struct ColliderState {};
struct BodyState {};
struct Impl {
  // Filled in by the PhysicsWorld constructor right after this struct is made; world()
  // dereferences it without a check.
  World* world;
  Layers layers;
  Vec3 gravity{0, -9.81f, 0};
};
} // namespace physics_detail

RigidBody* RaycastHit::rigidBody() const { return collider ? collider->attachedRigidBody() : nullptr; }
Transform& RaycastHit::transform() const { return collider->transform(); }
GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

Collider::Collider() = default;
Collider::Collider(const Collider& o) : Component(o), kind_(o.kind_), trigger_(o.trigger_) {}
Collider::~Collider() = default;
void Collider::setTrigger(bool t) { trigger_ = t; }
int Collider::layer() const { return gameObject().layer(); }
// With no body reported, callers see each collider as static, and RaycastHit::rigidBody() gives
// null even for a live collider.
RigidBody* Collider::attachedRigidBody() const { return nullptr; }
// Nothing here sets state_, so a collider is never in a world and the empty box at the object's
// position is the right answer at any time.
Bounds Collider::bounds() const { return {transform().position(), Vec3(0.0f)}; }
// The hit argument is left as it was, so a caller must go by the return value.
bool Collider::raycast(const Vec3&, const Vec3&, RaycastHit&, float) const { return false; }
void Collider::onEnable() {}
void Collider::onDisable() {}
void Collider::shapeChanged() {}
// The shape setters store the value as given, without a range check. They do not call
// shapeChanged(), as no built shape exists that could go out of date.
void BoxCollider::setCenter(const Vec3& c) { center_ = c; }
void BoxCollider::setSize(const Vec3& s) { size_ = s; }
void SphereCollider::setCenter(const Vec3& c) { center_ = c; }
void SphereCollider::setRadius(float r) { radius_ = r; }
void CapsuleCollider::setCenter(const Vec3& c) { center_ = c; }
void CapsuleCollider::setRadius(float r) { radius_ = r; }
void CapsuleCollider::setHeight(float h) { height_ = h; }
void CapsuleCollider::setDirection(Axis a) { direction_ = a; }
void MeshCollider::setMesh(MeshPtr m) { mesh_ = std::move(m); }
void MeshCollider::setConvex(bool c) { convex_ = c; }
MeshPtr MeshCollider::resolvedMesh() const { return mesh_; }

RigidBody::RigidBody() = default;
RigidBody::RigidBody(const RigidBody& o) : Component(o) {}
RigidBody::~RigidBody() = default;
void RigidBody::setMass(float kg) { mass_ = kg; }
Vec3 RigidBody::centerOfMass() const { return centerOfMass_; }
void RigidBody::setCenterOfMass(const Vec3& c) { centerOfMass_ = c; }
void RigidBody::resetCenterOfMass() {}
Vec3 RigidBody::worldCenterOfMass() const { return transform().position(); }
Vec3 RigidBody::inertiaTensor() const { return Vec3(1.0f); }
Vec3 RigidBody::velocity() const { return velocity_; }
// The value is only stored and read back: stepSimulation() does nothing, so a velocity set here
// does not move the object.
void RigidBody::setVelocity(const Vec3& v) { velocity_ = v; }
Vec3 RigidBody::angularVelocity() const { return angularVelocity_; }
void RigidBody::setAngularVelocity(const Vec3& w) { angularVelocity_ = w; }
void RigidBody::setMaxAngularVelocity(float w) { maxAngularVelocity_ = w; }
void RigidBody::setDrag(float d) { drag_ = d; }
void RigidBody::setAngularDrag(float d) { angularDrag_ = d; }
void RigidBody::setUseGravity(bool u) { useGravity_ = u; }
void RigidBody::setKinematic(bool k) { kinematic_ = k; }
void RigidBody::setCollisionDetection(CollisionDetection m) { collisionDetection_ = m; }
void RigidBody::addForce(const Vec3&, ForceMode) {}
void RigidBody::addForceAtPosition(const Vec3&, const Vec3&, ForceMode) {}
void RigidBody::addTorque(const Vec3&, ForceMode) {}
Vec3 RigidBody::pointVelocity(const Vec3&) const { return velocity_; }
// Both move functions write the transform at once, for kinematic and other bodies alike, because
// no step follows that could carry out a stored target.
void RigidBody::movePosition(const Vec3& p) { transform().setPosition(p); }
void RigidBody::moveRotation(const Quat& q) { transform().setRotation(q); }
void RigidBody::onEnable() {}
void RigidBody::onDisable() {}

// The world pointer is set in the constructor body because Impl is made without arguments; world()
// may be called only after that.
PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<physics_detail::Impl>()) { impl_->world = &world; }
PhysicsWorld::~PhysicsWorld() = default;
World& PhysicsWorld::world() const { return *impl_->world; }
Layers& PhysicsWorld::layers() { return impl_->layers; }
const Layers& PhysicsWorld::layers() const { return impl_->layers; }
Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(const Vec3& g) { impl_->gravity = g; }
bool PhysicsWorld::raycast(const Vec3&, const Vec3&, RaycastHit&, float, LayerMask, QueryTriggers) { return false; }
bool PhysicsWorld::raycast(const Vec3&, const Vec3&, float, LayerMask, QueryTriggers) { return false; }
std::size_t PhysicsWorld::raycastAll(const Vec3&, const Vec3&, std::vector<RaycastHit>& hits, float, LayerMask,
                                     QueryTriggers) {
  // The vector is cleared even though nothing is added, so hits left from an earlier query in a
  // reused vector are not taken for results of this one.
  hits.clear();
  return 0;
}
std::span<const RaycastHit> PhysicsWorld::raycastAll(const Vec3&, const Vec3&, float, LayerMask, QueryTriggers) {
  // The empty span points at no storage, so hitBuffer_ is not touched and the result cannot go
  // stale.
  return {};
}
void PhysicsWorld::syncTransforms() {}
// Both counts are zero because the onEnable() functions above register nothing.
std::size_t PhysicsWorld::colliderCount() const { return 0; }
std::size_t PhysicsWorld::bodyCount() const { return 0; }
void PhysicsWorld::stepSimulation(float) {}
void PhysicsWorld::dispatchStepEvents() {}

} // namespace engine
