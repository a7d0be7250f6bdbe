/*
 * Turns the tuning record and the car's current motion into suspension forces and velocity
 * changes, without keeping any state. The components read the body, call in here and write the
 * result back themselves. Drive and friction return a change to add, while handbrake and downforce
 * return the whole new velocity.
 */
#include "car/CarForces.h"

#include <algorithm>
#include <cmath>

namespace velora::CarForces {

using engine::Vec3;
namespace math = engine::math;

float VelocityAngleSigned(const Vec3& forward, const Vec3& up, const Vec3& velocity) {
  // Crossing both with up drops their parts along up and turns them alike, so the
  // angle between the results is the angle in the car's plane.
  Vec3 a = math::cross(up, forward);
  Vec3 b = math::cross(up, velocity);
  return -math::signedAngle(a, b, up) * math::kDeg2Rad;
}

float SuspensionForce(const CarConfiguration& c, float length, float scale, float pointVelocityAlongUp,
                      float linearVelocityAlongUp) {
  const float minLength = c.MinSuspensionLength;
  const float target = c.TargetSuspensionLength;
  // Zero while the body rises without turning, twice the fall speed while it falls.
  const float w = pointVelocityAlongUp - std::fabs(linearVelocityAlongUp);
  // t is 1 at the scaled minimum length, 0 at the target and negative beyond it, so the target
  // must differ from the minimum. With scale 1, minimum 0.2 and target 0.6, a length of 0.3 gives
  // 0.75, three quarters of the way to SuspensionStrength.
  const float t = 1.0f - (length - scale * minLength) / (scale * (target - minLength));
  float spring = 0.0f;
  float damper = 0.0f;
  if (t >= 0.0f) {
    spring = c.SuspensionStrengthLongerThanTarget +
             (c.SuspensionStrength - c.SuspensionStrengthLongerThanTarget) * math::clamp01(t);
    damper = w * c.SuspensionDamping;
  } else {
    const float attach = c.SuspensionAttachPoint;
    // Past the target the spring fades to 0 at MaxSuspensionLength, the length the suspension
    // passes for a wheel without ground. The damper counts only for positive w here, so falling
    // adds no push.
    spring = math::clamp01(1.0f - (length - attach) / (c.MaxSuspensionLength - attach)) *
             c.SuspensionStrengthLongerThanTarget;
    damper = w > 0.0f ? w * c.SuspensionDampingLongerThanTarget : 0.0f;
  }
  // The suspension can push the body up but never pull it down to the road.
  return std::max(spring - damper, 0.0f);
}

float DriveAcceleration(const CarConfiguration& c, float forwardSpeed) {
  // The top-speed factor enters twice here, unlike GetMaxSpeed.
  const float top = c.MaxDrivetrainSpeed * c.TopSpeedMultiplier * c.TopSpeedMultiplier;
  // At half the top speed r * r is 0.25, leaving 75% of MaxAcceleration; from the top speed on the
  // clamp gives 0, so the drive never brakes. The top speed must not be 0.
  const float r = forwardSpeed / top;
  return c.MaxAcceleration * math::clamp01(1.0f - r * r);
}

float DriveSpeedChange(const CarConfiguration& c, float forwardSpeed, float throttle, float dt) {
  return dt * c.AccelerationMultiplier * math::clamp01(throttle) * DriveAcceleration(c, forwardSpeed);
}

float FrictionLevel(const CarConfiguration& c, float slipAngle) {
  const float m = std::min(std::fabs(slipAngle), kRightAngle);
  return std::min(c.ConstantFriction + m * c.FrictionWithLinearSlipAngle + m * m * c.FrictionWithSlipAngleSquared,
                  c.MaxFriction);
}

Vec3 FrictionVelocityChange(const CarConfiguration& c, float slipAngle, float grip, const Vec3& velocity,
                            const Vec3& right, const Vec3& up, float dt) {
  Vec3 n;
  if (std::fabs(slipAngle) > kRightAngle) {
    // Taking out the part along up keeps the friction in the car's plane.
    n = -(velocity - math::project(velocity, up)); // sliding backwards: oppose the slide itself
  } else {
    n = slipAngle > 0.0f ? right : -right;
  }
  n = math::normalize(n);
  Vec3 delta = n * (FrictionLevel(c, slipAngle) * grip * dt * c.FrictionMultiplier);
  for (int i = 0; i < 3; ++i) {
    // A push against the motion can stop a world axis but not reverse it: with 0.1 m/s along x, a
    // change of -0.3 is cut to -0.1.
    const float limit = std::fabs(velocity[i]);
    delta[i] = math::clamp(delta[i], -limit, limit);
  }
  return delta;
}

Vec3 ApplyHandbrake(const Vec3& velocity, float deceleration, float dt) {
  const float speed = math::magnitude(velocity);
  const float loss = dt * deceleration;
  // This also catches a car at rest, where the division below would be by zero. Otherwise speed 10
  // and loss 0.5 keep 95% of the velocity.
  if (loss >= speed) return Vec3(0.0f);
  return velocity * (1.0f - loss / speed);
}

Vec3 ApplyDownforce(const Vec3& velocity, const Vec3& up, float perStep) {
  // project returns a vector, so the test asks whether the motion along the car's up axis points
  // towards the world's down.
  if (math::project(velocity, up).y < 0.0f) return velocity;
  return velocity + Vec3(0.0f, -1.0f, 0.0f) * (math::magnitude(velocity) * perStep);
}

} // namespace velora::CarForces
