#pragma once
// The arcade car's formulas as plain functions of values, so the components stay
// thin and each rule can be checked on its own. Angles in radians, speeds in m/s.
#include "car/CarConfiguration.h"
#include "engine/core/Math.h"

namespace velora::CarForces {

/// rad, largest slip angle the friction grows with (a right angle).
inline constexpr float kRightAngle = 0.5f * engine::math::kPi;

/// Slip angle: rad in [-pi, pi] from the heading to the velocity about the car's up
/// axis; positive when the velocity points to the car's left, 0 at rest.
float VelocityAngleSigned(const engine::Vec3& forward, const engine::Vec3& up, const engine::Vec3& velocity);

/// N, >= 0: spring and damper of one wheel. length: m, the ray's hit distance (or the
/// full extension); scale: the car's local y scale; pointVelocityAlongUp: m/s, signed,
/// of the body at the sample point; linearVelocityAlongUp: m/s, of the body's centre.
float SuspensionForce(const CarConfiguration& c, float length, float scale, float pointVelocityAlongUp,
                      float linearVelocityAlongUp);

/// m/s², available at full throttle; fades with the square of the forward speed.
float DriveAcceleration(const CarConfiguration& c, float forwardSpeed);
/// m/s added along the heading in one step of dt seconds; throttle is clamped to [0, 1].
float DriveSpeedChange(const CarConfiguration& c, float forwardSpeed, float throttle, float dt);

/// m/s², sideways friction at the slip angle (capped at a right angle and at MaxFriction).
float FrictionLevel(const CarConfiguration& c, float slipAngle);
/// m/s, the friction's change of the world velocity in one step: against the slide,
/// scaled by grip [0, 1], each world axis cut to the velocity's own magnitude on it.
engine::Vec3 FrictionVelocityChange(const CarConfiguration& c, float slipAngle, float grip,
                                    const engine::Vec3& velocity, const engine::Vec3& right,
                                    const engine::Vec3& up, float dt);

/// The velocity after one step of handbrake: it loses deceleration * dt (m/s²·s)
/// along its own direction, and stops exactly rather than reversing.
engine::Vec3 ApplyHandbrake(const engine::Vec3& velocity, float deceleration, float dt);

/// The velocity after one step of airborne downforce: a car that is not moving down
/// along its up axis gets speed * perStep added straight down.
engine::Vec3 ApplyDownforce(const engine::Vec3& velocity, const engine::Vec3& up, float perStep);

} // namespace velora::CarForces
