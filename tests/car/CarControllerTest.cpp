// The controller's answers and per-step rules on a car without ground: slip and
// drift thresholds, wheel surfaces, downforce, handbrake, steering, placement, and
// the configuration setter's shared multipliers.
#include "support/TestWorld.h"
#include "CarRig.h"

#include "car/CarForces.h"
#include "car/RoadProperties.h"

#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velora;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Checks a car rig in a world without ground by setting wheel hits, body velocity and controls by
// hand, then reading the controller's answers or the velocity left after a step. The rig works on
// the fixture's record itself, so a test changes record before stepping and the car obeys the new
// values. World and record are declared ahead of car because the rig is built from both. Most
// tests step one component directly; only the steering test runs a whole world frame.
struct CarControllerTest : ::testing::Test {
  testing_support::TestWorld world;
  CarConfiguration record;
  cartest::CarRig car{world, record};

  // Runs the controller's physics step alone instead of a world frame, so gravity and the other
  // components leave the velocity untouched and exact results can be expected.
  void step() { car.object->getComponent<CarController>()->physicsStep(); }
  // Measured from +z towards +x: 0 gives (0, 0, speed) and 90 gives (speed, 0, 0). The sign is the
  // opposite of the controller's drift angle, so 12 degrees here is expected back as -12.
  Vec3 velocityAtAngle(float degreesToTheRight, float speed) {
    const float a = degreesToTheRight * math::kDeg2Rad;
    return Vec3(std::sin(a), 0, std::cos(a)) * speed;
  }
};

TEST_F(CarControllerTest, AtRestNothingDriftsAndTheHandbrakeChangesNothing) {
  EXPECT_EQ(car.controller->GetVelocityAngleSigned(), 0.0f);
  EXPECT_FALSE(car.controller->IsDrifting());
  EXPECT_FALSE(car.controller->IsMovingFastEnoughToDrift());
  car.setHits(true, true, true, true);
  // With all wheels down and no speed there is no direction to brake in; the result must stay
  // exactly zero and not become NaN.
  car.controller->UpdateControls(0, 0, true);
  step();
  EXPECT_EQ(car.body->velocity(), Vec3(0));
}

TEST_F(CarControllerTest, DriftThresholdIncludesItsEdge) {
  struct Case {
    const char* what;
    float degreesRight, speed;
    bool drifting;
    // Radians, positive when sliding left. Below the threshold the expected value is 0 and not the
    // raw angle, as the 4.9 degree case shows.
    float signedDrift;
  } cases[] = {
      {"just over 5 degrees", -5.001f, 10, true, 5.001f * math::kDeg2Rad},
      {"4.9 degrees does not", -4.9f, 10, false, 0},
      {"to the right the drift is negative", 12.0f, 10, true, -12.0f * math::kDeg2Rad},
      {"sideways to the right", 90.0f, 10, true, -math::kPi / 2},
  };
  for (const Case& c : cases) {
    car.body->setVelocity(velocityAtAngle(c.degreesRight, c.speed));
    EXPECT_EQ(car.controller->IsDrifting(), c.drifting) << c.what;
    EXPECT_NEAR(car.controller->GetSignedDriftAngle(), c.signedDrift, 1e-5f) << c.what;
    EXPECT_NEAR(car.controller->GetDriftAngle(), std::fabs(c.signedDrift), 1e-5f) << c.what;
  }
  // The car turning instead of its velocity: facing the way it slides, it slides no more.
  car.object->transform().setEulerAngles(Vec3(0, 90, 0));
  // The last case left the velocity along +x, and the 90 degree turn points the nose there too, so
  // the angle falls to 0 without the velocity changing.
  EXPECT_NEAR(car.controller->GetVelocityAngleSigned(), 0.0f, 1e-5f);
  EXPECT_FALSE(car.controller->IsDrifting());
}

// Passes the angle in directly, because a velocity built from sine and cosine cannot be relied on
// to land exactly on 5 degrees. The edge counts on both sides, while the next float towards zero
// does not.
TEST_F(CarControllerTest, ExactlyTheThresholdCountsAsDrifting) {
  EXPECT_TRUE(car.controller->ReachesDriftThreshold(5.0f * math::kDeg2Rad));
  EXPECT_TRUE(car.controller->ReachesDriftThreshold(-5.0f * math::kDeg2Rad));
  EXPECT_FALSE(car.controller->ReachesDriftThreshold(std::nextafter(5.0f * math::kDeg2Rad, 0.0f)));
}

// Unlike the drift angle, the speed threshold leaves its edge out: 5.0 m/s is not enough, 5.01 is.
TEST_F(CarControllerTest, FastEnoughToDriftIsStrictlyAboveTheThreshold) {
  car.body->setVelocity(Vec3(0, 0, 5.0f));
  EXPECT_FALSE(car.controller->IsMovingFastEnoughToDrift());
  car.body->setVelocity(Vec3(0, 0, 5.01f));
  EXPECT_TRUE(car.controller->IsMovingFastEnoughToDrift());
}

TEST_F(CarControllerTest, WheelsWithoutHitsAreInTheAir) {
  // Before the first suspension step there are no hits at all.
  for (SurfaceType s : car.controller->GetWheelSurfaceTypes()) EXPECT_EQ(s, SurfaceType::none);
  EXPECT_FALSE(car.controller->IsGrounded());
  EXPECT_EQ(car.controller->GetGripMultiplier(), 0.0f);

  // Hits are given in the order front left, front right, rear left, rear right, so the one wheel
  // on the ground is index 1.
  car.setHits(false, true, false, false);
  const auto surfaces = car.controller->GetWheelSurfaceTypes();
  EXPECT_EQ(surfaces[0], SurfaceType::none);
  EXPECT_EQ(surfaces[1], SurfaceType::unspecified); // ground without road properties
  EXPECT_TRUE(car.controller->IsGrounded());
  // Grip is averaged over all four wheels, with airborne ones counting as 0: one wheel on
  // unspecified ground at 0.1 gives 0.1 / 4 = 0.025.
  EXPECT_NEAR(car.controller->GetGripMultiplier(), 0.1f * 0.25f, 1e-6f);
}

TEST_F(CarControllerTest, TheSurfaceComesFromTheHitCollidersMarkOrItsRoadProperties) {
  // Three colliders: marked dirt by content, unmarked with RoadProperties, and bare ground.
  auto collider = [&](const char* name) -> engine::BoxCollider& {
    return world.createObject(name).addComponent<engine::BoxCollider>();
  };
  engine::BoxCollider& marked = collider("marked");
  auto& dirt = marked.gameObject().addComponent<RoadProperties>();
  dirt.surfaceType = SurfaceType::dirt;
  // Has to come after the surface is set to dirt and before it is changed to tarmac below.
  // Expecting dirt at the end shows that the mark wins over the component's present value.
  dirt.MarkColliders();
  engine::BoxCollider& unmarked = collider("unmarked");
  // MarkColliders is not called here, so dirt can only be found through the RoadProperties
  // component.
  unmarked.gameObject().addComponent<RoadProperties>().surfaceType = SurfaceType::dirt;
  engine::BoxCollider& bare = collider("bare");
  dirt.surfaceType = SurfaceType::tarmac; // the mark was taken when content set it up

  CarSuspension::WheelHits hits{};
  engine::BoxCollider* on[4] = {&marked, &unmarked, &bare, nullptr};
  // Stops at three: the fourth entry is null and must not be dereferenced, and its wheel stays
  // without a hit, which reads as none.
  for (int i = 0; i < 3; ++i) {
    engine::RaycastHit hit;
    hit.collider = on[i];
    hit.userValue = on[i]->userValue;
    hits[i] = hit;
  }
  car.suspension->wheelHits = hits;
  const std::array<SurfaceType, 4> expected{SurfaceType::dirt, SurfaceType::dirt, SurfaceType::unspecified,
                                            SurfaceType::none};
  EXPECT_EQ(car.controller->GetWheelSurfaceTypes(), expected);
}

TEST_F(CarControllerTest, DownforceActsOnlyInTheAirWhileRising) {
  record.DownforceAccelerationPerMS = 0.1f;
  struct Case {
    const char* what;
    bool grounded;
    Vec3 velocity;
    bool applied;
  } cases[] = {
      {"in the air, rising", false, Vec3(0, 3, 4), true},
      {"in the air, falling", false, Vec3(0, -3, 4), false},
      {"on the ground, rising", true, Vec3(0, 3, 4), false},
  };
  for (const Case& c : cases) {
    // Each case sets or clears the hits itself, since the previous case's wheels would otherwise
    // carry over.
    if (c.grounded) car.setHits(true, true, true, true);
    else car.suspension->wheelHits.reset();
    car.body->setVelocity(c.velocity);
    step();
    // The speed of (0, 3, 4) is 5, and 5 x 0.1 takes 0.5 off y in one step. The step's length does
    // not enter.
    const Vec3 expected = c.applied ? c.velocity - Vec3(0, 0.5f, 0) : c.velocity;
    EXPECT_TRUE(math::equal(car.body->velocity(), expected)) << c.what;
  }
}

TEST_F(CarControllerTest, DownforceTreatsSurfacesMissingFromTheListAsAir) {
  record.DownforceAccelerationPerMS = 0.1f;
  record.SurfaceTypeConfigurations = {{SurfaceType::tarmac, 1, 1}}; // no entry for unspecified ground
  car.setHits(true, true, true, true);
  EXPECT_TRUE(car.controller->IsGrounded());
  // The two grounded answers differ on purpose of this setup: IsGrounded needs only a hit, while
  // the downforce check also needs the surface to be in the record's list. The car therefore gets
  // downforce with four wheels down, and y goes from 3 to 2.5.
  EXPECT_FALSE(car.controller->IsGroundedForDownforce());
  car.body->setVelocity(Vec3(0, 3, 4));
  step();
  EXPECT_TRUE(math::equal(car.body->velocity(), Vec3(0, 2.5f, 4)));
}

TEST_F(CarControllerTest, HandbrakeStopsASlowCarExactly) {
  // No hits are set, so the handbrake has to work without ground, and full throttle and steering
  // must not leave any velocity behind. One step at 10 m/s² is worth about 0.167 m/s, more than
  // the 0.1 the car has, so the braking must be capped to end at exactly zero.
  car.controller->UpdateControls(0.7f, 1, true);
  car.body->setVelocity(Vec3(0.1f, 0, 0));
  step();
  EXPECT_EQ(car.body->velocity(), Vec3(0));
}

TEST_F(CarControllerTest, SteeringImposesTheYawRateEveryFrame) {
  record.MaxSteeringSpeed = 2;
  record.SteeringSpeedMultiplier = 0.5f;
  car.body->setAngularVelocity(Vec3(0.3f, -4, 0.2f));
  car.controller->UpdateControls(0.5f, 0, false);
  // A whole frame runs here, physics included. Only y is imposed by the steering, replacing the
  // -4; x and z are merely expected to stay close to what they were.
  world.frame(1.0f / 60.0f);
  const Vec3 w = car.body->angularVelocity();
  EXPECT_NEAR(w.y, 0.5f, 1e-5f); // 2 x 0.5 x 0.5, whatever was there
  EXPECT_NEAR(w.x, 0.3f, 0.05f);
  EXPECT_NEAR(w.z, 0.2f, 0.05f);
}

TEST_F(CarControllerTest, ThrottleReachesTheDrivetrainWhichReportsZeroWhileOff) {
  car.controller->UpdateControls(0, 0.6f, false);
  EXPECT_FLOAT_EQ(car.drivetrain->GetAcceleration(), 0.6f);
  // The controls are not updated again, so the 0 comes from switching the drivetrain off and not
  // from a released throttle.
  car.drivetrain->setEnabled(false);
  EXPECT_FLOAT_EQ(car.drivetrain->GetAcceleration(), 0.0f);
}

TEST_F(CarControllerTest, DriveNeedsARearWheelAndFrictionAnyWheel) {
  struct Case {
    const char* what;
    bool fl, fr, rl, rr;
    bool drives, grips;
  } cases[] = {
      {"front wheels only", true, true, false, false, false, true},
      {"one rear wheel", false, false, false, true, true, true},
      {"all in the air", false, false, false, false, false, false},
  };
  car.controller->UpdateControls(0, 1, false);
  for (const Case& c : cases) {
    car.setHits(c.fl, c.fr, c.rl, c.rr);
    const Vec3 start(2, 0, 10); // forward with a slide to the right
    car.body->setVelocity(start);
    car.drivetrain->physicsStep();
    // Read between the two steps, so that friction is judged against the velocity the drivetrain
    // left and not against the start.
    const Vec3 driven = car.body->velocity();
    EXPECT_EQ(driven.z > start.z, c.drives) << c.what;
    car.friction->physicsStep();
    EXPECT_EQ(car.body->velocity().x < driven.x, c.grips) << c.what;
  }
}

TEST_F(CarControllerTest, SetPositionOverLiftsTheCarToItsRestLength) {
  record.SuspensionAttachPoint = 0.3f;
  record.TargetSuspensionLength = 0.5f;
  // The car is lifted by target length minus attach point, 0.5 - 0.3 = 0.2, which puts y at 1 +
  // 0.2 = 1.2.
  car.controller->SetPositionOver(Vec3(4, 1, -2));
  EXPECT_TRUE(math::equal(car.controller->GetPositionByCenter(), Vec3(4, 1.2f, -2)));
}

TEST_F(CarControllerTest, VelocityAlongDirections) {
  car.object->transform().setRotation(math::euler(0, 90, 0)); // nose along +x
  car.body->setVelocity(Vec3(3, 1, -4));
  // The direction's length does not scale the answer: (0, 0, 2) still yields the velocity's own -4
  // along z. A zero direction yields zero, with no division by its length.
  EXPECT_TRUE(math::equal(car.controller->GetVelocityInGlobalDirection(Vec3(0, 0, 2)), Vec3(0, 0, -4)));
  EXPECT_TRUE(math::equal(car.controller->GetVelocityInGlobalDirection(Vec3(0)), Vec3(0)));
  EXPECT_TRUE(math::equal(car.controller->GetVelocityInLocalDirection(Vec3(0, 0, 1)), Vec3(3, 0, 0)));
}

TEST_F(CarControllerTest, MultipliersAreWrittenIntoTheSharedRecord) {
  CarConfiguration other;
  other.MaxAcceleration = 9;
  car.setter->UpdateConfiguration(other);
  // Compares addresses: the controller holds the record it was given, not a copy, which is what
  // lets the multipliers below reach every user of it.
  EXPECT_EQ(car.controller->GetCarConfiguration(), &other);
  car.setter->SetMultipliers(2, 1, 1, 1);
  EXPECT_FLOAT_EQ(other.AccelerationMultiplier, 2.0f);
  // Every holder of the record sees it: the drivetrain's next step drives twice as hard.
  car.setHits(true, true, true, true);
  car.controller->UpdateControls(0, 1, false);
  car.drivetrain->physicsStep();
  // From standstill nothing has faded yet, so one step adds 2 x 9 / 60 = 0.3 m/s.
  EXPECT_NEAR(car.body->velocity().z, 2 * 9 / 60.0f, 1e-5f);
}

TEST_F(CarControllerTest, InstallingARecordRaisesTheEventOnce) {
  int raised = 0;
  CarConfiguration* seen = nullptr;
  // Connected after the rig is built, so the count covers only the call below. The handler keeps
  // the record's address to show that the event passes the installed record itself.
  auto listening = car.controller->ConfigurationUpdate().connect([&](CarConfiguration& c) {
    ++raised;
    seen = &c;
  });
  CarConfiguration other;
  car.controller->SetCarConfiguration(other);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(seen, &other);
}

} // namespace
