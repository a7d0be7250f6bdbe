// The car's formulas, value by value: slip angle, suspension, drive, friction,
// handbrake and downforce.
#include "car/CarConfiguration.h"
#include "car/CarForces.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velora;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Feeds the CarForces functions plain numbers and vectors, with no world or car, and compares the
// results with values worked out by hand. The axes are +x right, +y up and +z forward, and a slip
// angle is positive when the car slides to its left; friction relies on that same sign. Drive and
// friction return a change of velocity, whereas handbrake and downforce return the velocity
// afterwards. Many expected values contain the defaults of CarConfiguration, so changing a default
// there means reworking the numbers here.
constexpr float kPi = math::kPi;
// Expected speed changes are written as an acceleration in m/s² times this step.
constexpr float kStep = 1.0f / 60.0f;

// The part of the velocity along up is dropped before measuring, so (10, 7, 0) gives the same
// -pi/2 as (10, 0, 0). When nothing is left after that, at rest or moving straight up, the angle
// must be 0 and not NaN.
TEST(CarForces, SlipAngleSignFollowsTheSideTheVelocityPointsTo) {
  const Vec3 f(0, 0, 1), u(0, 1, 0);
  const Vec3 yawedForward = math::euler(0, 90, 0) * f; // nose along +x, right along -z
  struct Case {
    const char* what;
    Vec3 forward, up, velocity;
    float expected;
  } cases[] = {
      {"at rest", f, u, Vec3(0), 0},
      {"straight ahead", f, u, Vec3(0, 0, 10), 0},
      {"sideways to the right", f, u, Vec3(10, 0, 0), -kPi / 2},
      {"sideways to the left", f, u, Vec3(-10, 0, 0), kPi / 2},
      {"45 degrees to the right", f, u, Vec3(3, 0, 3), -kPi / 4},
      {"straight up has no angle", f, u, Vec3(0, 5, 0), 0},
      {"vertical part ignored", f, u, Vec3(10, 7, 0), -kPi / 2},
      {"yawed car, velocity to its right", yawedForward, u, Vec3(0, 0, -4), -kPi / 2},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CarForces::VelocityAngleSigned(c.forward, c.up, c.velocity), c.expected, 1e-5f) << c.what;
  // Straight backwards: a half turn, whichever sign.
  EXPECT_NEAR(std::fabs(CarForces::VelocityAngleSigned(f, u, Vec3(0, 0, -8))), kPi, 1e-5f);
}

// The target lies 0.3 from both the minimum and the maximum, so 0.35 and 0.65 are the midpoints of
// the two halves. Attach point and minimum differ, which lets a case tell which of them a formula
// measures from.
CarConfiguration suspensionRecord() {
  CarConfiguration c; // strengths 30000 / 10000, damping 3000 / 3000
  c.SuspensionAttachPoint = 0.3f;
  c.MinSuspensionLength = 0.2f;
  c.TargetSuspensionLength = 0.5f;
  c.MaxSuspensionLength = 0.8f;
  return c;
}

// Below the target the force climbs in a straight line from 10000 to 30000: at 0.35 it is halfway,
// 20000. Beyond the target it is 10000 times the remaining share of the way from attach point to
// maximum: at 0.65 that is (0.8 - 0.65) / (0.8 - 0.3) = 0.3, so 3000. Scale multiplies the
// lengths, so length 1.0 at scale 2 is again the target.
TEST(CarForces, SuspensionSpringAcrossItsLength) {
  const CarConfiguration c = suspensionRecord();
  struct Case {
    const char* what;
    float length, scale, expected;
  } cases[] = {
      {"at target: the longer-than-target strength", 0.5f, 1, 10000},
      {"halfway to minimum", 0.35f, 1, 20000},
      {"at minimum: full strength", 0.2f, 1, 30000},
      {"shorter than minimum stays at full strength", 0.05f, 1, 30000},
      {"beyond target, measured from the attach point", 0.65f, 1, 3000},
      {"full extension pushes nothing", 0.8f, 1, 0},
      {"scaled car at its scaled target", 1.0f, 2, 10000},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(CarForces::SuspensionForce(c, k.length, k.scale, 0, 0), k.expected, 0.5f) << k.what;
}

TEST(CarForces, SuspensionDampsFallingNotRising) {
  const CarConfiguration c = suspensionRecord();
  struct Case {
    const char* what;
    float length, pointAlongUp, bodyAlongUp, expected;
  } cases[] = {
      {"falling 2 m/s at target adds 2 x 2 x 3000", 0.5f, -2, -2, 22000},
      {"rising 2 m/s at target adds nothing", 0.5f, 2, 2, 10000},
      {"falling beyond target is not damped", 0.65f, -2, -2, 3000},
      {"point rising faster than the body beyond target", 0.65f, 0.5f, 0, 1500},
      {"damper larger than the spring gives 0, not a pull", 0.5f, 5, 0, 0},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(CarForces::SuspensionForce(c, k.length, 1, k.pointAlongUp, k.bodyAlongUp), k.expected, 0.5f)
        << k.what;
}

// The acceleration is 4 x (1 - (v / fade)²), held at 0 above the fade speed: at 25 of 50 that is 4
// x 0.75 = 3. The fade speed is 50 times the multiplier squared, so 0.5 gives 12.5 and 0.9 gives
// 40.5.
TEST(CarForces, DriveFadesWithTopSpeedMultiplierSquared) {
  struct Case {
    const char* what;
    float topSpeedMultiplier, forwardSpeed, expected;
  } cases[] = {
      {"standing start", 1, 0, 4},
      {"half the top speed", 1, 25, 3},
      {"at top speed", 1, 50, 0},
      {"above top speed: no braking", 1, 70, 0},
      {"multiplier 0.5 puts the fade at 12.5", 0.5f, 6.25f, 3},
      {"multiplier 0.9 fades out at 40.5", 0.9f, 40.5f, 0},
  };
  for (const Case& k : cases) {
    CarConfiguration c;
    c.TopSpeedMultiplier = k.topSpeedMultiplier;
    EXPECT_NEAR(CarForces::DriveAcceleration(c, k.forwardSpeed), k.expected, 1e-4f) << k.what;
  }
  CarConfiguration c;
  c.TopSpeedMultiplier = 0.9f;
  // Still just below the 40.5 fade, so a little drive remains. GetMaxSpeed answers 45 for the same
  // record, so the two must not be taken for one another.
  EXPECT_GT(CarForces::DriveAcceleration(c, 40.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.GetMaxSpeed(), 45.0f); // the multiplier enters once here
}

// Throttle is limited to 0 to 1 before it is used: -1 gives nothing and 3 gives the same as 1. The
// multiplier comes on top, so half throttle at multiplier 2 is 4 x 2 x 0.5 = 4 m/s² again.
TEST(CarForces, DriveThrottleIsClampedAndScaled) {
  CarConfiguration c;
  EXPECT_FLOAT_EQ(CarForces::DriveSpeedChange(c, 0, 1, kStep), 4 * kStep);
  EXPECT_FLOAT_EQ(CarForces::DriveSpeedChange(c, 0, -1, kStep), 0); // no reverse
  EXPECT_FLOAT_EQ(CarForces::DriveSpeedChange(c, 0, 3, kStep), 4 * kStep);
  c.AccelerationMultiplier = 2;
  EXPECT_FLOAT_EQ(CarForces::DriveSpeedChange(c, 0, 0.5f, kStep), 4 * kStep);
}

// The level is 4 + 4s + 4s² for the slip's size s, limited to pi/2: at 0.5 that is 4 + 2 + 1 = 7.
// MaxFriction caps the sum as a whole, so a cap of 10 leaves the 7 alone but cuts the 20.15 of a
// right angle.
TEST(CarForces, FrictionLevelGrowsWithSlipAndIsCapped) {
  struct Case {
    const char* what;
    float maxFriction, slip, expected;
  } cases[] = {
      {"rolling straight", 30, 0, 4},
      {"half a radian", 30, 0.5f, 7},
      {"half a radian, negative", 30, -0.5f, 7},
      {"right angle", 30, kPi / 2, 4 + 4 * kPi / 2 + 4 * (kPi / 2) * (kPi / 2)},
      {"beyond a right angle counts as one", 30, 3.0f, 4 + 4 * kPi / 2 + 4 * (kPi / 2) * (kPi / 2)},
      {"cap below the sum", 10, kPi / 2, 10},
      {"cap above the sum", 10, 0.5f, 7},
  };
  for (const Case& k : cases) {
    CarConfiguration c;
    c.MaxFriction = k.maxFriction;
    EXPECT_NEAR(CarForces::FrictionLevel(c, k.slip), k.expected, 1e-4f) << k.what;
  }
}

TEST(CarForces, FrictionPushesAgainstTheSlideAndIsClampedPerAxis) {
  const CarConfiguration c;
  const Vec3 right(1, 0, 0), up(0, 1, 0);
  const float straight = 4 * kStep;                 // 4 m/s² for one step
  // 4 + 0.8 + 0.16 = 4.96 m/s², about 0.083 m/s in one step.
  const float slight = (4 + 4 * 0.2f + 4 * 0.04f) * kStep; // at 0.2 rad
  // Slip and velocity are passed separately and need not match. The slip's sign picks the side,
  // with exactly 0 pushing left, and its size sets the level; the velocity only limits the change
  // on each axis. At a right angle one step could take about 0.336 m/s, but a slide of 0.05 loses
  // just 0.05, so friction cannot reverse it.
  struct Case {
    const char* what;
    float slip, grip;
    Vec3 velocity, expected;
  } cases[] = {
      {"sliding left: pushed right", 0.2f, 1, Vec3(-30, 0, 30), Vec3(slight, 0, 0)},
      {"sliding right: pushed left", -0.2f, 1, Vec3(30, 0, 30), Vec3(-slight, 0, 0)},
      {"exactly straight: pushed left", 0.0f, 1, Vec3(30, 0, 30), Vec3(-straight, 0, 0)},
      {"half grip halves it", 0.0f, 0.5f, Vec3(30, 0, 30), Vec3(-straight / 2, 0, 0)},
      {"cut to the slide's own speed", -kPi / 2, 1, Vec3(0.05f, 0, 0), Vec3(-0.05f, 0, 0)},
      {"no change along an axis the car does not move on", -0.3f, 1, Vec3(0, 0, 5), Vec3(0, 0, 0)},
  };
  for (const Case& k : cases) {
    const Vec3 d = CarForces::FrictionVelocityChange(c, k.slip, k.grip, k.velocity, right, up, kStep);
    EXPECT_NEAR(d.x, k.expected.x, 1e-6f) << k.what;
    EXPECT_EQ(d.y, 0.0f) << k.what;
    EXPECT_EQ(d.z, 0.0f) << k.what;
  }
  CarConfiguration scaled;
  scaled.FrictionMultiplier = 0.5f;
  // The record's multiplier scales the push just as grip does: 0.5 halves it at full grip.
  EXPECT_NEAR(CarForces::FrictionVelocityChange(scaled, 0, 1, Vec3(30, 0, 30), right, up, kStep).x, -straight / 2,
              1e-6f);
}

TEST(CarForces, FrictionOnAYawedCarMovingAlongWorldXChangesOnlyX) {
  const CarConfiguration c;
  const engine::Quat yaw = math::euler(0, 30, 0);
  const Vec3 right = yaw * Vec3(1, 0, 0), up(0, 1, 0);
  const Vec3 v(12, 0, 0);
  // The nose is 30 degrees from +z and the velocity 90, so the slip is 60 degrees to the right.
  // The push along -right would have a +z part, which the per-axis limit cuts to the velocity's
  // own 0.
  const float slip = CarForces::VelocityAngleSigned(yaw * Vec3(0, 0, 1), up, v);
  const Vec3 d = CarForces::FrictionVelocityChange(c, slip, 1, v, right, up, kStep);
  EXPECT_LT(d.x, 0.0f);
  EXPECT_EQ(d.y, 0.0f);
  EXPECT_EQ(d.z, 0.0f); // right has a z part, but the car does not move along z
}

TEST(CarForces, FrictionWhileSlidingBackwardsOpposesTheInPlaneVelocity) {
  const CarConfiguration c;
  const Vec3 right(1, 0, 0), up(0, 1, 0);
  const Vec3 v(-6, 3, -8); // backwards and a little left, rising
  const float slip = CarForces::VelocityAngleSigned(Vec3(0, 0, 1), up, v);
  // Makes sure the velocity really counts as backwards, here about 143 degrees; otherwise the
  // checks below would test the ordinary sideways push.
  ASSERT_GT(std::fabs(slip), kPi / 2);
  const Vec3 d = CarForces::FrictionVelocityChange(c, slip, 1, v, right, up, kStep);
  // Past a right angle the push no longer follows the car's right but opposes the whole horizontal
  // motion, while the rising 3 m/s plays no part. Its size is still the friction level for one
  // step.
  const Vec3 inPlane = math::normalize(Vec3(v.x, 0, v.z));
  EXPECT_NEAR(math::dot(math::normalize(d), -inPlane), 1.0f, 1e-5f);
  EXPECT_NEAR(math::magnitude(d), CarForces::FrictionLevel(c, slip) * kStep, 1e-5f);
}

TEST(CarForces, HandbrakeStopsExactlyAndNeverReverses) {
  EXPECT_EQ(CarForces::ApplyHandbrake(Vec3(0.1f, 0, 0), 10, kStep), Vec3(0)); // capped at the speed
  EXPECT_EQ(CarForces::ApplyHandbrake(Vec3(0), 10, kStep), Vec3(0));
  // One step takes 10 / 60 = 0.167 off the length, leaving about 9.833 with the direction
  // unchanged, so the vertical part shrinks along with the rest.
  const Vec3 v(0, -6, 8); // 10 m/s, braking on all three axes
  const Vec3 after = CarForces::ApplyHandbrake(v, 10, kStep);
  EXPECT_NEAR(math::magnitude(after), 10 - 10 * kStep, 1e-4f);
  EXPECT_NEAR(math::dot(math::normalize(after), math::normalize(v)), 1.0f, 1e-6f);
}

TEST(CarForces, DownforceOnlyWhileNotMovingDownAlongUp) {
  const Vec3 up(0, 1, 0);
  // This up is about (0, 0.87, -0.5), so level flight at 10 m/s moves at -5 along it and counts as
  // moving down, although the car loses no height.
  const Vec3 pitchedUp = math::euler(-30, 0, 0) * up; // nose up: up leans backwards
  struct Case {
    const char* what;
    Vec3 up, velocity;
    bool applied;
  } cases[] = {
      {"rising", up, Vec3(0, 3, 4), true},
      {"level flight", up, Vec3(0, 0, 10), true},
      {"falling", up, Vec3(0, -3, 4), false},
      {"level flight of a nose-up car moves down along its up", pitchedUp, Vec3(0, 0, 10), false},
  };
  for (const Case& k : cases) {
    const Vec3 after = CarForces::ApplyDownforce(k.velocity, k.up, 0.02f);
    // For (0, 3, 4) the speed 5 x 0.02 takes 0.1 off y. Level flight has exactly 0 along up and
    // still gets the pull.
    const Vec3 expected = k.applied ? k.velocity - Vec3(0, math::magnitude(k.velocity) * 0.02f, 0) : k.velocity;
    EXPECT_TRUE(math::equal(after, expected)) << k.what;
  }
}

} // namespace
