// The view's field of view, shake and fixed width, and the speed lines.
#include "camera/CameraRigFixture.h"

#include "camera/CameraFovController.h"
#include "camera/CameraShake.h"
#include "camera/FixedWidthCamera.h"
#include "camera/SpeedLinesScaler.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include "support/TestWorld.h"

#include <cmath>
#include <limits>

namespace {

using namespace engine;
using cameratest::CameraRig;

// Checks how the view reacts to the car's speed and to the screen's shape. The calculations
// (TargetFov, Range, Power) are called directly with tables of values and need no world. The
// CameraRig tests then give the car a velocity with slide() and run frames, to see the same
// figures reach the camera, the particle system and the shaken object. Settings and time scale are
// changed between runs, so each change is seen from the next frame on.
TEST(CameraFovController, WidensWithSpeedUpToItsCeiling) {
  velora::CameraFovController fov; // 60 degrees at rest, 0.5 per m/s, 90 at most
  struct Row {
    float speed;
    bool released;
    float target;
  };
  // 30 m/s gives 60 + 30 x 0.5 = 75, while 3000 would give 1560 and is cut to 90. NaN fails every
  // comparison and could slip through a plain clamp, so it has a row of its own and must land on
  // the resting value.
  for (const Row& r : {Row{0.0f, false, 60.0f},
                       Row{30.0f, false, 75.0f},
                       Row{3000.0f, false, 90.0f}, // a falling car: bounded
                       Row{std::numeric_limits<float>::infinity(), false, 90.0f},
                       Row{std::numeric_limits<float>::quiet_NaN(), false, 60.0f},
                       Row{30.0f, true, 60.0f}}) // after the run: back to the narrowest
    EXPECT_FLOAT_EQ(fov.TargetFov(r.speed, r.released), r.target) << r.speed << (r.released ? " released" : "");
}

TEST_F(CameraRig, FieldOfViewEasesTowardsTheSpeedsAndStaysBounded) {
  auto& camera = rig->addComponent<Camera>();
  auto& fov = rig->addComponent<velora::CameraFovController>();
  fov.camera = camera;
  fov.cameraCarFollowerNew = *follower;
  slide({0.0f, 0.0f, 30.0f});
  run(1);
  // One frame moves it by min(1, dt x speed) of the way: 60 + 15 / 120.
  EXPECT_NEAR(camera.fieldOfView, 60.0f + 15.0f * 0.5f * kFrame, 1e-3f);
  car->body->setVelocity({0.0f, -5000.0f, 0.0f});
  // Each frame covers 1/120 of what is left, so after 1200 frames the gap has shrunk to well under
  // a thousandth of itself. It approaches the ceiling without having to reach it, hence the margin
  // of one degree.
  run(1200);
  EXPECT_LE(camera.fieldOfView, fov.maxFov);
  EXPECT_GT(camera.fieldOfView, fov.maxFov - 1.0f);
}

TEST(FixedWidthCamera, KeepsTheWidthWhateverTheScreen) {
  struct Row {
    int width, height;
    float halfHeight;
  };
  for (const Row& r : {Row{1080, 2340, 6.5f},       // 600 x 2340 / 1080 / 200
                       Row{1920, 1080, 1.6875f}}) { // landscape: a shorter view, the same width
    testing_support::TestWorld world;
    // The screen size must be in place before the component is added, because the view is already
    // fitted at creation.
    world.input().screenWidth = r.width;
    world.input().screenHeight = r.height;
    GameObject& o = world.createObject("Camera");
    auto& camera = o.addComponent<Camera>();
    camera.orthographic = true;
    o.addComponent<velora::FixedWidthCamera>();
    EXPECT_FLOAT_EQ(camera.orthographicSize, r.halfHeight) << "at creation";
    world.frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, r.halfHeight);
    // Full height times aspect is the width: 2 x 6.5 x 1080 / 2340 = 6 units, and the same 6 in
    // landscape.
    EXPECT_FLOAT_EQ(2.0f * camera.orthographicSize * camera.aspect(), 6.0f);
  }
}

TEST(SpeedLinesRange, InverseLerpOfAnEmptyRangeIsZeroNotADivisionByZero) {
  const velora::SpeedLinesScaler::Range empty{5.0f, 5.0f};
  EXPECT_EQ(empty.InverseLerp(5.0f), 0.0f);
  EXPECT_EQ(empty.InverseLerp(80.0f), 0.0f);
  const velora::SpeedLinesScaler::Range r{10.0f, 30.0f};
  // (40 - 10) / 20 = 1.5, and the other way 10 - 0.5 x 20 = 0; limiting the result is left to
  // Power.
  EXPECT_FLOAT_EQ(r.InverseLerp(40.0f), 1.5f); // unclamped
  EXPECT_FLOAT_EQ(r.Lerp(-0.5f), 0.0f);
  // A range may run downwards, as the radius from 8 to 4 does below; its size is still positive.
  EXPECT_FLOAT_EQ((velora::SpeedLinesScaler::Range{3.0f, -1.0f}.GetRange()), 4.0f);
}

TEST(SpeedLinesScaler, PowerFromSpeedAndDrift) {
  velora::SpeedLinesScaler s;
  s._speedForEffects = {10.0f, 30.0f};
  struct Row {
    float speed, driftDegrees, power;
  };
  // The speed's share of the range and the drift's share of 90 degrees add up: 20 m/s gives 0.5
  // and 18 degrees 0.2, together 0.7. At 5 m/s, 60 degrees of drift would outweigh the negative
  // speed share, so the row shows that drift is ignored there.
  for (const Row& r : {Row{20.0f, 0.0f, 0.5f},
                       Row{5.0f, 60.0f, 0.0f},  // below the range: the drift adds nothing, clamped at 0
                       Row{10.5f, 90.0f, 1.0f}, // a 90 degree drift alone is full power
                       Row{20.0f, 18.0f, 0.7f},
                       Row{80.0f, 0.0f, 1.0f}}) // clamped above
    EXPECT_NEAR(s.Power(r.speed, r.driftDegrees * math::kDeg2Rad), r.power, 1e-4f) << r.speed << " " << r.driftDegrees;
  s._speedForEffects = {10.0f, 10.0f};
  EXPECT_FLOAT_EQ(s.Power(50.0f, 0.0f), 0.0f) << "an empty range gives a number";
}

TEST_F(CameraRig, SpeedLinesSettingOffHidesThemButTheRadiusStillFollows) {
  GameObject& linesObject = world.createObject("Speed Lines");
  auto& lines = linesObject.addComponent<ParticleSystem>();
  auto& scaler = rig->addComponent<velora::SpeedLinesScaler>();
  scaler._speedLines = lines;
  scaler._objectToTrackTag = "Car";
  scaler._speedForEffects = {0.0f, 40.0f};
  scaler._shapeRadius = {8.0f, 4.0f};
  slide({0.0f, 0.0f, 20.0f});
  settings().SpeedLines = false;
  run(2);
  EXPECT_FALSE(linesObject.activeSelf());
  // Half of the speed range gives half way from 8 to 4. The radius is kept up while hidden, so the
  // lines come back at the right size.
  EXPECT_NEAR(lines.shape.radius, 6.0f, 0.05f);
  settings().SpeedLines = true;
  run(1);
  EXPECT_TRUE(linesObject.activeSelf());
}

TEST_F(CameraRig, ShakeGrowsWithSpeedAndPausedTimeAddsNone) {
  // As a child of the follower's object, its local pose holds the shake alone, without the
  // camera's own travel.
  GameObject& shaken = world.createObject("Shake", &rig->transform());
  auto& shake = shaken.addComponent<velora::CameraShake>();
  shake._shakeRotationMagnitude = Vec3(0.5f);
  shake._shakePositionMagnitude = Vec3(0.05f);
  // Adds a distance and an angle, so the sum is only good for telling rest from movement.
  auto offRest = [&] {
    return math::magnitude(shaken.transform().localPosition()) +
           math::angle(shaken.transform().localRotation(), math::identity());
  };
  run(60);
  EXPECT_LT(offRest(), 1e-6f) << "a car at rest does not shake the view";

  slide({0.0f, 0.0f, 60.0f});
  run(60);
  const float moving = offRest();
  EXPECT_GT(moving, 0.01f);
  // Kicks per axis never exceed the magnitudes times the curves' top.
  EXPECT_LE(std::abs(shake._shakeRotation.x), 0.5f);
  EXPECT_LE(std::abs(shake._shakePosition.y), 0.05f);

  // Frames still run but game time stands still, so the offset must stay exactly as it was.
  world.time().setTimeScale(0.0f);
  const Vec3 held = shaken.transform().localPosition();
  run(30);
  EXPECT_TRUE(math::equal(shaken.transform().localPosition(), held)) << "paused: no kick, no restore";
}

} // namespace
