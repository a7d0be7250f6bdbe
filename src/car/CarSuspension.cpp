/*
 * Carries the body on four rays, one per wheel. Each step places the attach points from the tuning
 * record, casts the rays together, turns each hit distance into a push through CarForces, and then
 * stores the hits for other components and for the visible wheel positions. SetCarConfiguration
 * has to come first, because without a record no ray is cast and no push is made.
 */
#include "car/CarSuspension.h"

#include "car/CarConfiguration.h"
#include "car/CarForces.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace velora {

using engine::Vec3;
namespace math = engine::math;

void CarSuspension::awake() { _rigidBody = getComponent<engine::RigidBody>(); }

engine::GameObject* CarSuspension::HitObject(const engine::RaycastHit& hit) {
  engine::Collider* collider = hit.collider.get();
  return collider ? &collider->gameObject() : nullptr;
}

void CarSuspension::SetCarConfiguration(CarConfiguration& configuration) {
  _configuration = &configuration;
  const CarConfiguration& c = configuration;
  const float h = c.SuspensionAttachPoint + 0.5f - c.MinSuspensionLength;
  // A bump stop that is not set or no longer exists is skipped; the other is still placed.
  if (engine::GameObject* front = _frontBumpStop.get()) {
    front->transform().setLocalPosition(Vec3(0.0f, h, c.FrontAxleDistanceFromCenter));
    front->transform().setLocalScale(Vec3(1.0f, c.FrontWheelsDistance * 0.5f, 1.0f));
  }
  if (engine::GameObject* rear = _rearBumpStop.get()) {
    rear->transform().setLocalPosition(Vec3(0.0f, h, -c.RearAxleDistanceFromCenter));
    rear->transform().setLocalScale(Vec3(1.0f, c.RearWheelsDistance * 0.5f, 1.0f));
  }
}

Vec3 CarSuspension::LocalAttachPoint(int wheel) const {
  if (!_configuration) return Vec3(0.0f);
  const CarConfiguration& c = *_configuration;
  const bool front = wheel < 2;
  const float halfTrack = (front ? c.FrontWheelsDistance : c.RearWheelsDistance) * 0.5f;
  // Wheels 0 and 1 are in front, 2 and 3 at the rear; even ones take negative x, odd ones
  // positive. With a rear track of 1.6, wheel 3 sits at x = 0.8. The drivetrain picks the rear
  // wheels by these indices, so the order must stay.
  const float x = (wheel % 2 == 0) ? -halfTrack : halfTrack;
  const float z = front ? c.FrontAxleDistanceFromCenter : -c.RearAxleDistanceFromCenter;
  return Vec3(x, c.SuspensionAttachPoint, z);
}

std::array<Vec3, 4> CarSuspension::GetLocalWheelPositions() const {
  std::array<Vec3, 4> out{};
  if (!_configuration) return out;
  const CarConfiguration& c = *_configuration;
  const float radius = c.WheelDiameter * 0.5f;
  const engine::Mat4 toCar = transform().worldToLocalMatrix(); // one inverse for the four wheels
  for (int i = 0; i < 4; ++i) {
    out[i] = LocalAttachPoint(i);
    // This is the hanging position, one radius above the end of the full extension; a hit replaces
    // it below. Only the height follows the ground, while x and z stay at the attach point.
    out[i].y = c.SuspensionAttachPoint - c.MaxSuspensionLength + radius;
    if (wheelHits && (*wheelHits)[i]) out[i].y = (toCar * engine::Vec4((*wheelHits)[i]->point, 1.0f)).y + radius;
  }
  return out;
}

void CarSuspension::UpdateSuspension() {
  // Without a record there is no geometry to cast from; the body just falls.
  if (!_configuration) return;
  engine::RigidBody* body = _rigidBody.get();
  if (!body) return;
  const CarConfiguration& c = *_configuration;
  engine::PhysicsWorld& physics = world().module<engine::PhysicsWorld>();
  engine::Transform& self = transform();
  const float scale = self.localScale().y;
  const Vec3 up = self.up();
  // Rays measure world lengths, so the record's length is scaled by the car's height scale.
  const float reach = scale * c.MaxSuspensionLength;

  // The four rays in one query: forces change no pose, so casting them all before
  // pushing finds what casting each before its push would.
  std::array<Vec3, 4> local, attach, down;
  for (int i = 0; i < 4; ++i) {
    local[i] = LocalAttachPoint(i);
    attach[i] = self.transformPoint(local[i]);
    down[i] = -up;
  }
  std::array<engine::RaycastHit, 4> found;
  const std::uint32_t hitMask = physics.raycastEach(attach, down, found, reach, _roadLayer);
  WheelHits hits{};
  const Motion motion{body->velocity(), body->angularVelocity(), body->worldCenterOfMass()};
  for (int i = 0; i < 4; ++i) {
    float length = c.MaxSuspensionLength;
    // Bit i of the mask belongs to ray i, and found[i] is read only when it is set.
    if (hitMask & (1u << i)) {
      // The car's own colliders never count as ground, even on a road layer.
      const engine::GameObject* hitObject = HitObject(found[i]);
      // A hit on the car itself leaves the entry empty and the length at full extension, just as
      // if the ray had found nothing.
      const bool own = hitObject && hitObject->transform().isChildOf(self);
      if (!own) {
        hits[i] = found[i];
        length = found[i].distance;
      }
    }
    ApplyWheelForce(local[i], attach[i], length, scale, up, motion);
  }
  // The whole set is replaced at once, so a wheel that has lost the ground reads as empty and no
  // reader sees a half-filled step.
  wheelHits = hits;
}

void CarSuspension::ApplyWheelForce(const Vec3& localAttachPoint, const Vec3& worldAttachPoint, float length,
                                    float scale, const Vec3& up, const Motion& motion) {
  // Both are used unchecked: UpdateSuspension has already returned if the body or the record is
  // missing.
  engine::RigidBody& body = *_rigidBody;
  const CarConfiguration& c = *_configuration;
  // The world up is subtracted in the car frame as it is: exact for an upright car.
  const Vec3 sample = transform().transformPoint(localAttachPoint - up * (scale * c.TargetSuspensionLength));
  // The body's velocity at the sample point, as RigidBody::pointVelocity works it out.
  const Vec3 pointVelocity = motion.velocity + glm::cross(motion.angularVelocity, sample - motion.centerOfMass);
  // SuspensionForce needs both speeds, the point's and the centre's, because the point's also
  // contains the body's turning.
  const float pointAlongUp = math::dot(pointVelocity, up);
  const float linearAlongUp = math::dot(motion.velocity, up);
  const float force = CarForces::SuspensionForce(c, length, scale, pointAlongUp, linearAlongUp);
  // Pushing at the attach point instead of the centre lets unevenly loaded wheels pitch and roll
  // the body. The push follows the car's own up axis, so on a slope it leans with the car.
  if (force > 0.0f) body.addForceAtPosition(up * force, worldAttachPoint, engine::ForceMode::force);
}

} // namespace velora
