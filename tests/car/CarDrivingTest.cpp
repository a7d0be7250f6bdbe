// The ae86 in the physics world of the test track: it rests, accelerates, drifts
// under held steering (slower the tighter), straightens, stops under the
// handbrake, jumps and lands, and stays on its wheels; and the other car families
// each drive their own way.
#include "TestTrackFixture.h"

#include "content/cars/families/CarFamilies.h"
#include "inventory/CarFamily.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velora;
using engine::Vec3;

namespace {

struct CarDriving : ::testing::Test {
  cartest::TestTrack track;
  const CarConfiguration& record() const { return *track.controller->GetCarConfiguration(); }
};

TEST_F(CarDriving, SettlesAtItsTargetLengthWithoutBouncing) {
  float lowest = 10, highest = -10;
  track.run(1.0f);
  track.run(2.0f, [&] {
    const float y = track.car->transform().position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  });
  EXPECT_LT(highest - lowest, 0.01f); // no visible bounce
  EXPECT_EQ(track.wheelsGrounded(), 4);
  EXPECT_LT(track.speed(), 0.05f);
  EXPECT_GT(track.uprightness(), 0.9995f);
  const auto& hits = *track.suspension->GetWheelHits();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(hits[i]->distance, record().TargetSuspensionLength, 0.02f) << i;
}

TEST_F(CarDriving, ReachesMostOfItsTopSpeedOnAStraight) {
  track.run(1.0f);
  track.drive(0, 1, false, 5.0f);
  const float afterFive = track.speed();
  track.run(10.0f);
  EXPECT_GT(afterFive, 0.6f * record().GetMaxSpeed());
  EXPECT_GT(track.speed(), 0.9f * record().GetMaxSpeed());
  EXPECT_LE(track.speed(), record().GetMaxSpeed() * 1.01f);
  EXPECT_FALSE(track.controller->IsDrifting());
  EXPECT_GT(track.car->transform().position().z, 200.0f); // it went forward, not sideways
}

TEST_F(CarDriving, HeldSteeringHoldsASteadyDriftAndReleaseStraightens) {
  track.run(1.0f);
  track.drive(0, 1, false, 3.0f);
  // Half lock, held; full lock winds the car into a tight, slow circle.
  track.drive(0.5f, 1, false, 5.0f); // let the drift settle
  float least = 180, most = 0, slowest = 1e9f, fastest = 0;
  track.run(8.0f, [&] {
    least = std::min(least, track.driftDegrees());
    most = std::max(most, track.driftDegrees());
    slowest = std::min(slowest, track.speed());
    fastest = std::max(fastest, track.speed());
    EXPECT_GT(track.controller->GetSignedDriftAngle(), 0.0f); // nose right, sliding left
  });
  EXPECT_GE(least, 20.0f);
  EXPECT_LE(most, 40.0f);
  EXPECT_GT(slowest, 10.0f); // a drift, not a spin on the spot
  EXPECT_LT(fastest - slowest, 3.0f);
  EXPECT_EQ(track.wheelsGrounded(), 4);

  track.drive(0, 1, false, 1.5f);
  EXPECT_FALSE(track.controller->IsDrifting());
}

TEST_F(CarDriving, SlidingCostsSpeedTheTighterTheMore) {
  // Held steering, from a gentle bend to a tight one: the car settles into a
  // drift whose angle grows and whose speed falls as the bend tightens, so the
  // drift, not the top speed, sets how fast a bend is taken.
  struct Case {
    float steering;
    float minAngle, maxAngle; // degrees, settled
    float maxSpeedShare;      // of the top speed, settled
  };
  const Case cases[] = {
      {0.3f, 17.0f, 30.0f, 0.92f}, // a sweeper
      {0.5f, 25.0f, 38.0f, 0.75f}, // a tight bend
      {0.8f, 28.0f, 42.0f, 0.6f},  // a hairpin
  };
  float lastSpeed = 1e9f, lastAngle = 0.0f;
  for (const Case& c : cases) {
    cartest::TestTrack t;
    t.run(1.0f);
    t.drive(0, 1, false, 3.0f);
    t.drive(c.steering, 1, false, 6.0f); // settle
    float angle = 0, speed = 0;
    int n = 0;
    t.run(2.0f, [&] {
      angle += t.driftDegrees();
      speed += t.speed();
      ++n;
    });
    angle /= n;
    speed /= n;
    EXPECT_GE(angle, c.minAngle) << c.steering;
    EXPECT_LE(angle, c.maxAngle) << c.steering;
    EXPECT_LT(speed, c.maxSpeedShare * t.controller->GetCarConfiguration()->GetMaxSpeed()) << c.steering;
    EXPECT_LT(speed, lastSpeed) << c.steering;
    EXPECT_GT(angle, lastAngle) << c.steering;
    lastSpeed = speed;
    lastAngle = angle;
  }
}

TEST(CarFamilies, EachDrivesItsOwnWay) {
  // The light kite turns in quickest, the boxer slides widest, the raijin is the
  // fastest on a straight.
  struct Drive {
    float turnIn = 0; // s from straight to a 20 degree slide at full lock
    float slide = 0;  // degrees, settled at half lock
    float speed = 0;  // m/s after 4 s of full throttle
  };
  auto drive = [](const char* family) {
    cartest::TestTrack t;
    for (CarFamily* f : content::carFamilies(t.world))
      if (f->ApiName == family) t.controller->SetCarConfiguration(*f->StoreConfigurations[0].CarConfiguration);
    Drive d;
    t.run(1.0f);
    t.drive(0, 1, false, 4.0f);
    d.speed = t.speed();
    t.place(t.car->transform().position());
    t.drive(0, 1, false, 2.0f);
    t.controller->UpdateControls(1, 1, false);
    for (int frame = 0; frame < 180 && t.driftDegrees() < 20.0f; ++frame) {
      t.run(1.0f / 60.0f);
      d.turnIn += 1.0f / 60.0f;
    }
    t.drive(0.5f, 1, false, 6.0f);
    d.slide = t.driftDegrees();
    return d;
  };
  const Drive ae86 = drive("ae86"), kite = drive("kite"), boxer = drive("boxer"), raijin = drive("raijin");
  EXPECT_LT(kite.turnIn, ae86.turnIn);
  EXPECT_GT(boxer.slide, ae86.slide);
  EXPECT_GT(boxer.slide, kite.slide);
  EXPECT_GT(raijin.speed, ae86.speed + 2.0f);
}

TEST_F(CarDriving, HandbrakeStopsTheCar) {
  track.run(1.0f);
  track.drive(0, 1, false, 3.0f);
  const float from = track.speed();
  ASSERT_GT(from, 20.0f);
  // 10 m/s² of handbrake on top of the friction: stopped within from / 10 seconds.
  track.drive(0, 0, true, from / 10.0f + 0.2f);
  EXPECT_LT(track.speed(), 0.05f);
  track.run(1.0f);
  EXPECT_LT(track.speed(), 0.05f);
}

TEST_F(CarDriving, JumpsTheRampAndLandsOnItsWheels) {
  track.place(content::TestTrackLayout::rampLane);
  track.run(1.0f);
  int airborneFrames = 0;
  float leastUpright = 1;
  track.drive(0, 1, false, 8.0f, [&] {
    airborneFrames += track.wheelsGrounded() == 0;
    leastUpright = std::min(leastUpright, track.uprightness());
  });
  EXPECT_GT(airborneFrames, 20); // a real jump, not a bump
  EXPECT_GT(leastUpright, 0.9f);  // never close to rolling
  EXPECT_GT(track.car->transform().position().z, 100.0f);
  track.drive(0, 0, true, 4.0f);
  EXPECT_EQ(track.wheelsGrounded(), 4);
  EXPECT_GT(track.uprightness(), 0.999f);
}

TEST_F(CarDriving, StaysOnItsWheelsThroughASlalom) {
  track.run(1.0f);
  float leastUpright = 1;
  int grounded = 0, frames = 0;
  const auto watch = [&] {
    leastUpright = std::min(leastUpright, track.uprightness());
    grounded += track.wheelsGrounded() == 4;
    ++frames;
  };
  track.drive(0, 1, false, 3.0f);
  track.drive(1, 1, false, 1.0f, watch); // half a swing, so the swings centre on the line
  for (int i = 0; i < 5; ++i) {
    track.drive(-1, 1, false, 2.0f, watch);
    track.drive(1, 1, false, 2.0f, watch);
  }
  EXPECT_GT(leastUpright, 0.95f);
  EXPECT_EQ(grounded, frames);
}

TEST_F(CarDriving, WheelsOnTheDirtPatchReportDirtAndItsGrip) {
  track.place(content::TestTrackLayout::dirt + Vec3(0, 0, -40));
  track.run(1.0f);
  for (SurfaceType s : track.controller->GetWheelSurfaceTypes()) EXPECT_EQ(s, SurfaceType::dirt);
  EXPECT_FLOAT_EQ(track.controller->GetGripMultiplier(), 0.5f);
}

TEST_F(CarDriving, TheWallStopsTheCar) {
  track.place(content::TestTrackLayout::wallApproach, 90.0f); // heading +x
  track.run(1.0f);
  track.drive(0, 1, false, 6.0f);
  const Vec3 p = track.car->transform().position();
  EXPECT_LT(p.x, content::TestTrackLayout::wallApproach.x + 40.0f); // still on this side
  EXPECT_GT(p.x, content::TestTrackLayout::wallApproach.x + 30.0f); // but it got there
}

} // namespace
