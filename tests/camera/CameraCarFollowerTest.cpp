// The chase camera's follower: where it stands on the first frame, at rest, with
// each camera setting while the car slides backwards, and when the run ends.
#include "camera/CameraRigFixture.h"

#include "camera/CameraTargetPositionModifier.h"
#include "game/GameStateController.h"

#include "engine/core/Log.h"

#include <cmath>

namespace {

using namespace engine;
using cameratest::CameraRig;
using velora::CameraCarFollower;

void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraRig, FirstFrameStandsOnTheOffsetAndStaysThereAtRest) {
  place({3.0f, 0.5f, 5.0f}, 30.0f);
  run(1);
  const Transform& carT = car->object->transform();
  // No previous direction yet: the camera starts on the offset itself.
  const Vec3 expected = carT.transformPoint(follower->standardPositionOffset);
  expectNear(rig->transform().position(), expected);
  const Vec3 lookAt = carT.transformPoint(follower->standardLookatOffset);
  // Only the height of the look-at point is eased in, from zero.
  expectNear(follower->globalTargetLookAt, {lookAt.x, lookAt.y * kFrame, lookAt.z});
  expectNear(rig->transform().forward(), math::normalize(follower->globalTargetLookAt - expected));

  run(120); // at rest there is no slide: the camera keeps its place
  expectNear(rig->transform().position(), expected);
  EXPECT_NEAR(follower->globalTargetLookAt.y, lookAt.y, 0.2f);
}

struct SlideCase {
  const char* what;
  int cameraMode;
  int movementMode;
  float pull; // share of the way from the fixed spot to the one behind the travel
};

class BackwardsSlide : public CameraRig, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(BackwardsSlide, PullsTowardsTheSpotBehindTheTravel) {
  const SlideCase& c = GetParam();
  settings().cameraModeIndex = c.cameraMode;
  settings().cameraMovementModeIndex = c.movementMode;
  place({0.0f, 0.0f, 0.0f}, 0.0f);
  slide({0.0f, 0.0f, -12.0f}); // straight backwards: the slide weight is 1
  run(1);
  const Vec3 carPosition = follower->lastGlobalCarPosition;
  const Vec3 fixed =
      carPosition + math::normalize(car->object->transform().transformPoint(follower->standardPositionOffset) -
                                    carPosition) *
                        math::magnitude(follower->standardPositionOffset);
  const Vec3 behind = follower->velocityBasedGlobalTargetPosition;
  ASSERT_GT(math::distance(fixed, behind), 1.0f);
  expectNear(rig->transform().position(), fixed + (behind - fixed) * c.pull);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BackwardsSlide,
    ::testing::Values(SlideCase{"normal", 0, 0, 0.05f},   // at most 5 % of the way
                      SlideCase{"chase", 2, 0, 0.05f},    // likewise
                      SlideCase{"far", 1, 0, 0.0f},       // the far camera never swings
                      SlideCase{"swingOff", 0, 1, 0.0f}), // the movement setting switches it off
    [](const ::testing::TestParamInfo<SlideCase>& p) { return std::string(p.param.what); });

TEST(CameraCarFollowerSlideWeight, EasesInAndOut) {
  struct Row {
    float angle, weight;
  };
  const float pi = math::kPi;
  for (const Row& r : {Row{0.0f, 0.0f},           // straight on
                       Row{pi * 0.25f, 0.125f},   // 2 s^2 below half
                       Row{-pi * 0.5f, 0.5f},     // sideways, either side
                       Row{pi * 0.75f, 0.875f},   // s (4 - 2 s) - 1 above half
                       Row{-pi, 1.0f}})           // backwards
    EXPECT_NEAR(CameraCarFollower::SlideWeight(r.angle), r.weight, 1e-5f) << r.angle;
}

TEST_F(CameraRig, FreezesWhenTheRunEndsAndFollowsAgainOnAContinue) {
  auto& state = world.createObject("Game").addComponent<velora::GameStateController>();
  state.gameObject().setTag("GameController");
  place({0.0f, 0.0f, 0.0f}, 0.0f);
  slide({0.0f, 0.0f, 20.0f});
  run(10);
  state.SetState(velora::GameState::postGame);
  EXPECT_TRUE(follower->IsReleased());
  const Vec3 frozen = rig->transform().position();
  const Quat facing = rig->transform().rotation();
  run(30);
  expectNear(rig->transform().position(), frozen);
  EXPECT_TRUE(math::equal(rig->transform().rotation(), facing));

  state.SetState(velora::GameState::inGame);
  EXPECT_FALSE(follower->IsReleased());
  run(5);
  EXPECT_GT(math::distance(rig->transform().position(), frozen), 1.0f);
}

TEST_F(CameraRig, CameraPositionSettingPicksTheOffset) {
  auto& modifier = rig->addComponent<velora::CameraTargetPositionModifier>();
  modifier.normalCameraSetting.standardPositionOffset = {0, 3, -9};
  modifier.farCameraSetting.standardPositionOffset = {0, 5, -14};
  modifier.chaseCameraSetting.standardPositionOffset = {0, 2, -6};
  struct Row {
    int index;
    Vec3 offset;
  };
  LogCapture log;
  for (const Row& r : {Row{0, {0, 3, -9}}, Row{1, {0, 5, -14}}, Row{2, {0, 2, -6}},
                       Row{7, {0, 3, -9}}}) { // a stored index the screen never offers: the normal one
    settings().cameraModeIndex = r.index;
    run(2);
    expectNear(follower->standardPositionOffset, r.offset);
  }
  EXPECT_EQ(log.count("no camera position 7"), 1) << "said once, not every frame";
}

} // namespace
