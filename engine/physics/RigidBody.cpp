/*
 * Implements the component side of a rigid body: setters keep plain settings here, while a
 * BodyState, held from onEnable to onDisable, links them to the simulation. Forces and torques
 * gather in that state until the step spends and clears them; velocities go straight to Bullet.
 * Mass and mode edits only mark the state stale, and the next sync applies them, so getters of
 * derived values sync first. The Bullet body is created by a sync after enabling, hence the
 * separate checks for state_ and rb.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsImpl.h"

#include <cmath>

namespace engine {
namespace {
using physics_detail::toBt;
using physics_detail::toVec;

// NaN, infinity and negatives all become 0, which for drag means no damping.
float nonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
/// A NaN or infinity handed to a body is a broken contract: it asserts, and a
/// build without asserts refuses the value rather than poisoning the simulation.
bool finite(const Vec3& v) {
  const bool ok = math::isFinite(v);
  VELORA_ASSERT(ok, "a rigid body was given a value that is not finite");
  return ok;
}
} // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (state_) state_->impl->removeBody(*state_);
}

// For the world's own teardown, which has already taken the body out and cleared its lists;
// calling removeBody here would be wrong.
void RigidBody::releaseState(RigidBody& b) { b.state_.reset(); }

void RigidBody::onEnable() {
  if (state_) return;
  physics_detail::Impl& impl = world().module<PhysicsWorld>().impl();
  state_ = std::make_unique<physics_detail::BodyState>(impl, *this, impl.nextId++);
  impl.addBody(*state_);
}

void RigidBody::onDisable() {
  if (!state_) return;
  // Read before the state goes, since the live values sit in the Bullet body; the next one built
  // starts with them.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  state_->impl->removeBody(*state_);
  state_.reset();
}

void RigidBody::massChanged() {
  if (!state_) return;
  state_->massDirty = true;
  state_->impl->edited();
}

void RigidBody::setMass(float kg) {
  // Never zero, because the step divides the force by the mass.
  mass_ = std::isfinite(kg) && kg > 1e-7f ? kg : 1e-7f;
  massChanged();
}

Vec3 RigidBody::centerOfMass() const {
  if (!state_) return centerOfMass_;
  state_->impl->sync(false);
  return state_->com;
}

void RigidBody::setCenterOfMass(const Vec3& local) {
  if (!finite(local)) return;
  centerOfMass_ = local;
  centerOfMassSet_ = true;
  massChanged();
}

void RigidBody::resetCenterOfMass() {
  centerOfMassSet_ = false;
  massChanged();
}

Vec3 RigidBody::worldCenterOfMass() const {
  if (state_) {
    state_->impl->sync(false);
    // Child shapes are laid out shifted by -com, so the Bullet body's origin is the centre of
    // mass, not the object's position.
    if (state_->rb) return toVec(state_->rb->getWorldTransform().getOrigin());
  }
  return transform().position() + transform().rotation() * centerOfMass_;
}

Vec3 RigidBody::inertiaTensor() const {
  if (!state_) return Vec3(0.0f);
  state_->impl->sync(false);
  return state_->inertia;
}

Vec3 RigidBody::velocity() const {
  return state_ && state_->rb ? toVec(state_->rb->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
  if (!finite(v)) return;
  // Kept even without a Bullet body: one built later takes its starting velocity from here.
  velocity_ = v;
  if (state_ && state_->rb) {
    state_->rb->setLinearVelocity(toBt(v));
    state_->impl->wake(*state_);
  }
}

Vec3 RigidBody::angularVelocity() const {
  return state_ && state_->rb ? toVec(state_->rb->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  if (!finite(w)) return;
  angularVelocity_ = w;
  if (state_ && state_->rb) {
    state_->rb->setAngularVelocity(toBt(w));
    state_->impl->wake(*state_);
  }
}

void RigidBody::setMaxAngularVelocity(float w) { maxAngularVelocity_ = nonNegative(w); }
void RigidBody::setDrag(float drag) { drag_ = nonNegative(drag); }
void RigidBody::setAngularDrag(float drag) { angularDrag_ = nonNegative(drag); }
void RigidBody::setUseGravity(bool use) { useGravity_ = use; }

void RigidBody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  setVelocity(Vec3(0.0f));
  setAngularVelocity(Vec3(0.0f));
  if (state_) {
    // Drops pushes and move targets gathered in the old mode so they don't act in the new one.
    state_->force = state_->torque = Vec3(0.0f);
    state_->moveTarget = false;
    state_->impl->wake(*state_);
    state_->impl->edited(); // the next sync re-adds the body in its new mode
  }
}

void RigidBody::setCollisionDetection(CollisionDetection mode) { collisionDetection_ = mode; }

void RigidBody::setCanSleep(bool canSleep) {
  canSleep_ = canSleep;
  if (!canSleep && state_) state_->impl->wake(*state_);
}

bool RigidBody::isSleeping() const { return state_ && state_->sleeping; }

namespace {
/// The force (N) that does in one step what the mode asks.
Vec3 asForce(const Vec3& f, ForceMode mode, float mass, float dt) {
  // The step adds force / mass * dt to the velocity, and these cases invert that. With dt 0.02 and
  // 2 kg, an impulse of 10 N·s becomes 500 N and adds 500 / 2 * 0.02 = 5 m/s.
  switch (mode) {
    case ForceMode::force: return f;
    case ForceMode::acceleration: return f * mass;
    case ForceMode::impulse: return f / dt;
    case ForceMode::velocityChange: return f * mass / dt;
  }
  return f;
}
} // namespace

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
  if (!state_ || kinematic_ || !finite(force)) return;
  state_->force += asForce(force, mode, mass_, state_->impl->lastDt);
  if (force != Vec3(0.0f)) state_->impl->wake(*state_);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!state_ || kinematic_ || !finite(force) || !finite(worldPoint)) return;
  Vec3 f = asForce(force, mode, mass_, state_->impl->lastDt);
  state_->force += f;
  // A force of 10 N along y, 2 m along x from the centre of mass, gives 20 N·m about z.
  state_->torque += glm::cross(worldPoint - worldCenterOfMass(), f);
  if (force != Vec3(0.0f)) state_->impl->wake(*state_);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
  if (!state_ || kinematic_ || !finite(torque)) return;
  if (torque != Vec3(0.0f)) state_->impl->wake(*state_);
  float dt = state_->impl->lastDt;
  if (mode == ForceMode::force || mode == ForceMode::impulse) {
    state_->torque += mode == ForceMode::force ? torque : torque / dt;
    return;
  }
  // Angular acceleration: times the inertia about the world axes.
  state_->impl->sync(false);
  // The inertia is held along the object's axes, so the vector is turned into that frame, scaled
  // per axis and turned back. Unrotated with inertia (1, 2, 4), 3 rad/s² about z needs 12 N·m.
  Quat q = state_->rb ? physics_detail::toQuat(state_->rb->getWorldTransform().getRotation()) : transform().rotation();
  Vec3 local = glm::inverse(q) * torque;
  Vec3 t = q * (local * state_->inertia);
  state_->torque += mode == ForceMode::acceleration ? t : t / dt;
}

Vec3 RigidBody::pointVelocity(const Vec3& worldPoint) const {
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void RigidBody::movePosition(const Vec3& position) {
  if (!finite(position)) return;
  if (!state_ || !kinematic_) {
    transform().setPosition(position);
    return;
  }
  // The first move call since the last step fills in the half it doesn't set, so movePosition and
  // moveRotation combine in either order.
  if (!state_->moveTarget) state_->targetRotation = transform().rotation();
  state_->targetPosition = position;
  state_->moveTarget = true;
}

void RigidBody::moveRotation(const Quat& rotation) {
  if (!state_ || !kinematic_) {
    transform().setRotation(rotation);
    return;
  }
  if (!state_->moveTarget) state_->targetPosition = transform().position();
  state_->targetRotation = glm::normalize(rotation);
  state_->moveTarget = true;
}

} // namespace engine
