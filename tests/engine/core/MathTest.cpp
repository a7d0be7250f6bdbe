#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::math;

namespace {

void expectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, ScalarHelpers) {
  struct Case {
    const char* what;
    float got, want;
  } cases[] = {
      {"round half to even, down", round(2.5f), 2.0f},
      {"round half to even, up", round(3.5f), 4.0f},
      {"round negative half", round(-2.5f), -2.0f},
      {"lerp clamps", lerp(0, 10, 1.5f), 10.0f},
      {"unclamped lerp", lerpUnclamped(0, 10, 1.5f), 15.0f},
      {"inverse lerp of equal ends", inverseLerp(3, 3, 7), 0.0f},
      {"inverse lerp clamps", inverseLerp(0, 10, 20), 1.0f},
      {"repeat wraps negatives", repeat(-1.0f, 360.0f), 359.0f},
      {"angle lerp takes the shorter way", lerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
      {"move towards stops at target", moveTowards(0, 1, 5), 1.0f},
      {"move towards steps", moveTowards(0, 10, 2), 2.0f},
      {"move towards steps down", moveTowards(0, -10, 2), -2.0f},
      {"smooth step midpoint", smoothStep(0, 10, 0.5f), 5.0f},
      {"smooth step quarter", smoothStep(0, 1, 0.25f), 0.15625f},
      {"sign of zero is plus", sign(0.0f), 1.0f},
      {"sign of negative", sign(-0.1f), -1.0f},
      {"floor to int truncates toward minus infinity", static_cast<float>(floorToInt(-1.5f)), -2.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
  EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(approximately(1.0f, 1.001f));
  EXPECT_TRUE(approximately(0.0f, 0.0f));
}

TEST(Math, VectorHelpers) {
  EXPECT_EQ(normalize(Vec3(1e-6f, 0, 0)), Vec3(0.0f));
  EXPECT_FLOAT_EQ(angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90.0f);
  EXPECT_FLOAT_EQ(angle(Vec3(0.0f), Vec3(0, 0, 1)), 0.0f);
  // up x forward = right in this frame.
  expectVec(cross(kUp, kForward), kRight);
  // Turning +z towards +x is a positive angle about +y.
  EXPECT_FLOAT_EQ(signedAngle(kForward, kRight, kUp), 90.0f);
  EXPECT_FLOAT_EQ(signedAngle(kRight, kForward, kUp), -90.0f);
  EXPECT_FLOAT_EQ(signedAngle(Vec2(1, 0), Vec2(0, 1)), 90.0f);
  expectVec(project(Vec3(3, 4, 0), Vec3(0, 2, 0)), Vec3(0, 4, 0));
  expectVec(project(Vec3(3, 4, 0), Vec3(0.0f)), Vec3(0.0f));
  expectVec(projectOnPlane(Vec3(3, 4, 0), Vec3(0, 1, 0)), Vec3(3, 0, 0));
  EXPECT_TRUE(equal(Vec3(1, 2, 3), Vec3(1, 2, 3.000001f)));
}

TEST(Math, EulerComposesRollPitchYaw) {
  // Yaw 90 turns forward to right.
  expectVec(euler(0, 90, 0) * kForward, kRight);
  // Pitch 90 turns forward to down.
  expectVec(euler(90, 0, 0) * kForward, Vec3(0, -1, 0));
  // Roll applies first, then pitch, then yaw: right rolled by 90 about z is up, then
  // pitch 90 turns up to forward, then yaw 90 turns forward to right.
  expectVec(euler(90, 90, 90) * kRight, kRight);
}

TEST(Math, EulerRoundTrips) {
  const Vec3 cases[] = {
      {0, 0, 0},     {10, 20, 30},   {350, 10, 5},  {45, 270, 180}, {89, 0, 0},
      {271, 33, 12}, {0, 359.5f, 0}, {30, 0, 300},  {5, 180, 90},
  };
  for (const Vec3& e : cases) {
    Vec3 back = eulerAngles(euler(e));
    EXPECT_TRUE(equal(euler(back), euler(e))) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  expectVec(eulerAngles(euler(10, 20, 30)), Vec3(10, 20, 30), 1e-3f);
  expectVec(eulerAngles(euler(-10, -20, -30)), Vec3(350, 340, 330), 1e-3f);
}

TEST(Math, LookRotation) {
  Quat q = lookRotation(Vec3(1, 0, 0), kUp);
  expectVec(q * kForward, kRight);
  expectVec(q * kUp, kUp);
  EXPECT_TRUE(equal(lookRotation(Vec3(0.0f)), identity()));
  // Up parallel to forward still gives a valid rotation with +z forward.
  expectVec(lookRotation(kUp, kUp) * kForward, kUp);
}

TEST(Math, QuaternionBlends) {
  Quat a = euler(0, 0, 0), b = euler(0, 90, 0);
  EXPECT_NEAR(angle(lerp(a, b, 0.5f), a), 45.0f, 1e-2f);
  EXPECT_NEAR(angle(slerp(a, b, 0.5f), a), 45.0f, 1e-2f);
  // The blend goes the shorter way even when b is given as -b.
  EXPECT_NEAR(angle(lerp(a, -b, 0.5f), a), 45.0f, 1e-2f);
  EXPECT_TRUE(equal(b, -b));
}

} // namespace
