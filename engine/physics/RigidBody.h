#pragma once
// A rigid body: the colliders of its object tree move together under gravity,
// forces and contacts, and its object follows it after every physics step.
//
// Drag: once per step, after forces and gravity and before contacts, the velocity
// is scaled by 1 / (1 + dt * drag) (angular velocity likewise with angularDrag).
// Drag 0 changes nothing; drag 1000 stops a body within a few steps.
//
// Forces accumulate until the next world step; writing a velocity takes effect at
// once. A kinematic body is moved by its transform only: forces, gravity and
// contacts leave it where it is, and switching kinematic on or off zeroes its
// velocities. Moving the object's transform moves the body.
//
// A body that may sleep (canSleep) stops being simulated once it has been nearly
// still for a second, and wakes when an awake body touches it, when it is pushed,
// moved or given a velocity, or when a collider near it moves or goes. Others never
// sleep.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
struct Impl;
}

enum class ForceMode {
  force,          ///< N; divided by the mass
  acceleration,   ///< m/s²; applied as it is
  impulse,        ///< N·s; divided by the mass, all in the next step
  velocityChange, ///< m/s; applied as it is, all in the next step
};

enum class CollisionDetection {
  discrete,
  /// Sweeps the body's shape over each step's motion so it cannot pass through thin walls.
  continuous,
};

class RigidBodySettings {
  friend class RigidBody;
  friend struct physics_detail::Impl;
  float mass_ = 1.0f;
  Vec3 centerOfMass_{0.0f};
  bool centerOfMassSet_ = false;
  /// The velocities it has while out of a physics world, and joins one with.
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  float maxAngularVelocity_ = 50.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  CollisionDetection collisionDetection_ = CollisionDetection::discrete;
  bool canSleep_ = false;
};

class RigidBody : public WithSettings<Component, RigidBodySettings> {
public:
  RigidBody();
  ~RigidBody() override;

  /// kg, > 0.
  float mass() const { return mass_; }
  void setMass(float kg);
  /// Local to the object, in metres along its axes (its scale is not applied).
  /// Computed from the colliders (uniform density) until set.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;
  /// kg·m², about the centre of mass along the object's axes; computed from the colliders.
  Vec3 inertiaTensor() const;

  /// m/s, world.
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  /// rad/s, world.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);
  /// rad/s; the angular speed is capped at this after every step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float w);

  /// 1/s, >= 0; see the drag law above.
  float drag() const { return drag_; }
  void setDrag(float drag);
  /// 1/s, >= 0.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  CollisionDetection collisionDetection() const { return collisionDetection_; }
  void setCollisionDetection(CollisionDetection mode);

  /// Off by default; see above.
  bool canSleep() const { return canSleep_; }
  void setCanSleep(bool canSleep);
  bool isSleeping() const;

  /// Through the centre of mass.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::force);
  /// At a world point: also turns the body about its centre of mass.
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::force);
  /// World torque; N·m in force mode, rad/s² in acceleration mode.
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::force);
  /// m/s; v + w x (p - world centre of mass).
  Vec3 pointVelocity(const Vec3& worldPoint) const;

  /// Kinematic bodies: move to the pose over the next step (the body gets the
  /// matching velocity, so it pushes what it meets). Others: like setting the transform.
  void movePosition(const Vec3& position);
  void moveRotation(const Quat& rotation);

  bool registered() const { return state_ != nullptr; }
  physics_detail::BodyState* state() const { return state_.get(); }

  void onEnable() override;
  void onDisable() override;

private:
  friend struct physics_detail::Impl;
  static void releaseState(RigidBody& b);
  void massChanged();
  std::unique_ptr<physics_detail::BodyState> state_;
};

} // namespace engine
