/*
 * Passes the tuning record and driver input to the car's parts and answers queries from the rigid
 * body and suspension. UpdateControls stores the input; update turns steering into a yaw rate, and
 * physicsStep applies downforce and handbrake to the velocity. The ground queries form a chain:
 * wheel hits give surfaces, surfaces select the record's entries, and those give grip and the
 * downforce test.
 */
#include "car/CarController.h"

#include "car/CarConfiguration.h"
#include "car/CarDrivetrain.h"
#include "car/CarForces.h"
#include "car/CarFriction.h"
#include "car/CarSuspension.h"
#include "car/RoadProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <cstring>

namespace velora {

using engine::Vec3;
namespace math = engine::math;

void CarController::awake() { _rigidBody = getComponent<engine::RigidBody>(); }

void CarController::start() {
  // The physics step is fixed at 1/60 s by the engine for the whole game.
  _rigidBody = getComponent<engine::RigidBody>();
  // Runs again for a record already installed during awake, so the parts and subscribers receive
  // it a second time.
  if (Configuration) SetCarConfiguration(*Configuration);
}

void CarController::SetCarConfiguration(CarConfiguration& carConfiguration) {
  // Only the address is kept, so the record must stay alive while it is installed. The parts are
  // updated before the event is raised, so subscribers find them already on the new record.
  Configuration = &carConfiguration;
  if (CarSuspension* s = _suspension.get()) s->SetCarConfiguration(carConfiguration);
  if (CarDrivetrain* d = _drivetrain.get()) d->SetCarConfiguration(carConfiguration);
  if (CarFriction* f = _sidewaysFriction.get()) f->SetCarConfiguration(carConfiguration);
  _configurationUpdate.invoke(carConfiguration);
}

Vec3 CarController::GetVelocity() const {
  const engine::RigidBody* body = _rigidBody.get();
  return body ? body->velocity() : Vec3(0.0f);
}

namespace {
template <class V>
bool sameBits(const V& a, const V& b) {
  // Compares bytes, not values: an unchanged NaN still matches, while 0.0 against -0.0 merely
  // costs one recalculation.
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}
} // namespace

float CarController::GetVelocityAngleSigned() const {
  const engine::Transform& t = transform();
  const engine::Quat rotation = t.rotation();
  const Vec3 velocity = GetVelocity();
  // Forward and up follow from the rotation, so rotation and velocity cover all the inputs. This
  // const method writes the cache, so calls on one car must not overlap across threads.
  if (!sameBits(rotation, _slip.rotation) || !sameBits(velocity, _slip.velocity)) {
    _slip.rotation = rotation;
    _slip.velocity = velocity;
    _slip.angle = CarForces::VelocityAngleSigned(t.forward(), t.up(), velocity);
  }
  return _slip.angle;
}

bool CarController::ReachesDriftThreshold(float slipAngle) const {
  // The default 5 degrees is about 0.087 rad; slips to either side count alike.
  return std::fabs(slipAngle) >= _minSlipAngleDegreesForDrift * math::kDeg2Rad;
}

bool CarController::IsDrifting() const { return ReachesDriftThreshold(GetVelocityAngleSigned()); }

float CarController::GetSignedDriftAngle() const {
  const float angle = GetVelocityAngleSigned();
  // Smaller slips read as exactly 0: at the default threshold 3 degrees gives 0, while -8 degrees
  // gives about -0.14 rad.
  return ReachesDriftThreshold(angle) ? angle : 0.0f;
}

float CarController::GetDriftAngle() const { return std::fabs(GetSignedDriftAngle()); }

bool CarController::IsMovingFastEnoughToDrift() const {
  return math::magnitude(GetVelocity()) > _minSlipAngleDegreesForDrift;
}

std::array<SurfaceType, 4> CarController::GetWheelSurfaceTypes() const {
  std::array<SurfaceType, 4> out{SurfaceType::none, SurfaceType::none, SurfaceType::none, SurfaceType::none};
  const CarSuspension* suspension = _suspension.get();
  if (!suspension || !suspension->GetWheelHits()) return out;
  const CarSuspension::WheelHits& hits = *suspension->GetWheelHits();
  for (int i = 0; i < 4; ++i) {
    // A wheel with no hit keeps none, which the ground tests read as airborne.
    if (!hits[i]) continue;
    out[i] = RoadProperties::SurfaceOf(*hits[i]);
  }
  return out;
}

bool CarController::IsGrounded() const {
  for (SurfaceType s : GetWheelSurfaceTypes())
    if (s != SurfaceType::none) return true;
  return false;
}

std::array<SurfaceTypeConfiguration, 4> CarController::GetCurrentSurfaceTypeConfigurations() const {
  std::array<SurfaceTypeConfiguration, 4> out{};
  if (!Configuration) return out;
  const std::array<SurfaceType, 4> surfaces = GetWheelSurfaceTypes();
  for (int i = 0; i < 4; ++i) out[i] = Configuration->GetSurfaceTypeConfiguration(surfaces[i]);
  return out;
}

float CarController::GetGripMultiplier() const {
  float sum = 0.0f;
  for (const SurfaceTypeConfiguration& c : GetCurrentSurfaceTypeConfigurations()) sum += c.GripMultiplier;
  // Always averaged over four wheels: two at grip 1 and two at 0 give 0.5.
  return sum * 0.25f;
}

bool CarController::IsGroundedForDownforce() const {
  // Tests the entry found, not the surface hit. An unlisted surface falls back to the default
  // entry, whose type is none unless changed, so the car can be airborne here while IsGrounded
  // returns true.
  for (const SurfaceTypeConfiguration& c : GetCurrentSurfaceTypeConfigurations())
    if (c.SurfaceType != SurfaceType::none) return true;
  return false;
}

void CarController::UpdateControls(float steering, float acceleration, bool handbrake) {
  _steering = steering;
  _acceleration = acceleration;
  _handbrake = handbrake;
  // The drivetrain gets the pedal at once; steering waits for update and the handbrake for
  // physicsStep.
  if (CarDrivetrain* d = _drivetrain.get()) d->SetAcceleration(acceleration);
}

void CarController::SetPositionOver(const Vec3& position) {
  if (!Configuration) {
    SetPositionByCenter(position);
    return;
  }
  // Height of the ground in the car frame with the suspension at its target length. An attach
  // point of 0.3 and a target of 0.5 give -0.2, so the origin is set 0.2 m above the given point
  // along the car's up.
  const float lift = Configuration->SuspensionAttachPoint - Configuration->TargetSuspensionLength;
  SetPositionByCenter(position - transform().up() * lift);
}

void CarController::SetPositionByCenter(const Vec3& position) { transform().setPosition(position); }

Vec3 CarController::GetPositionByCenter() const { return transform().position(); }

void CarController::SetVelocity(const Vec3& velocity) {
  if (engine::RigidBody* body = _rigidBody.get()) body->setVelocity(velocity);
}

Vec3 CarController::GetVelocityInGlobalDirection(const Vec3& globalDirection) const {
  return math::project(GetVelocity(), globalDirection);
}

Vec3 CarController::GetVelocityInLocalDirection(const Vec3& localDirection) const {
  return GetVelocityInGlobalDirection(transform().transformDirection(localDirection));
}

void CarController::update() {
  // The yaw rate is imposed, not accelerated: whatever yaw the physics made is replaced.
  engine::RigidBody* body = _rigidBody.get();
  if (!body || !Configuration) return;
  Vec3 w = body->angularVelocity();
  // Only y is replaced, so the other two components stay with the physics. Half steering at 2
  // rad/s and factor 1 gives 1 rad/s.
  w.y = Configuration->MaxSteeringSpeed * _steering * Configuration->SteeringSpeedMultiplier;
  body->setAngularVelocity(w);
}

void CarController::physicsStep() {
  engine::RigidBody* body = _rigidBody.get();
  if (!body || !Configuration) return;
  Vec3 v = body->velocity();
  const Vec3 before = v;
  // Applied before the handbrake, which therefore slows the velocity with the downforce already
  // included.
  if (!IsGroundedForDownforce()) v = CarForces::ApplyDownforce(v, transform().up(), Configuration->DownforceAccelerationPerMS);
  if (_handbrake) v = CarForces::ApplyHandbrake(v, _handbrakeDeceleration, time().fixedDeltaTime());
  if (v != before) body->setVelocity(v);
}

} // namespace velora
