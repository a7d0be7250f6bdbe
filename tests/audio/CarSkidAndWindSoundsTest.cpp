// The tyres and the wind: loudness with the drift, which surfaces play, silence
// in the air and at rest, and the wind at a standstill and at speed.
#include "AudioSystemsFixture.h"

#include "audio/CarSkidSounds.h"
#include "audio/WindSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace {

using velora::CarSkidSounds;
using velora::SurfaceType;
using velora::WindSounds;

TEST(CarSkidLoudness, GrowsWithTheDriftAngleOverPiSquaredOverTwo) {
  CarSkidSounds skid;
  struct Case {
    bool drifting;
    float angle, loudness;
  };
  const float pi = engine::math::kPi;
  const Case cases[] = {
      {false, pi / 2, 0.0f},                          // not drifting: silent whatever the angle
      {true, 0.0f, 0.25f},                            // the least a drift sounds
      {true, pi / 2, 0.25f + 0.75f * (pi / 2) / (pi * pi / 2)}, // ≈ 0.49
      {true, 6.0f, 1.0f},                             // past π²/2: full
  };
  for (const Case& c : cases) EXPECT_NEAR(skid.DriftLoudness(c.drifting, c.angle), c.loudness, 1e-4f) << c.angle;
  EXPECT_NEAR(skid.DriftLoudness(true, pi / 2), 0.49f, 0.005f);
}

class CarSkidSoundsTest : public audio_test::AudioSystems {
protected:
  CarSkidSounds& skidOn() {
    engine::GameObject& o = carObject();
    auto& s = o.addComponent<CarSkidSounds>();
    s._skidSounds.push_back({SurfaceType::tarmac, audio_test::levelClip(0.1f), 0.0f, {}});
    s._skidSounds.push_back({SurfaceType::dirt, audio_test::levelClip(0.2f), 0.3f, {}});
    o.setActive(true);
    return s;
  }
  engine::AudioSource& channel(CarSkidSounds& s, std::size_t i) { return *s._skidSounds[i].channel; }
};

TEST_F(CarSkidSoundsTest, EachSurfacePlaysWhileAWheelIsOnItAtItsLoudness) {
  CarSkidSounds& s = skidOn();
  // Rolling straight on tarmac: its clip at its MinVolume (0 here); gravel off.
  car->velocity = engine::Vec3(0.0f, 0.0f, 10.0f);
  run(0.5);
  EXPECT_TRUE(channel(s, 0).isPlaying());
  EXPECT_FLOAT_EQ(channel(s, 0).volume(), 0.0f);
  EXPECT_FALSE(channel(s, 1).isPlaying());
  // A long drift with two wheels on the verge: both play, louder as the drift settles in.
  car->drifting = true;
  car->driftAngle = engine::math::kPi / 2;
  car->surfaces = {SurfaceType::tarmac, SurfaceType::tarmac, SurfaceType::dirt, SurfaceType::dirt};
  run(6.0);
  EXPECT_TRUE(channel(s, 0).isPlaying());
  EXPECT_TRUE(channel(s, 1).isPlaying());
  EXPECT_NEAR(s._lastVolume, 0.49f, 0.02f);
  EXPECT_NEAR(channel(s, 0).volume(), s._lastVolume, 1e-4f);
  EXPECT_NEAR(channel(s, 1).volume(), 0.3f + 0.7f * s._lastVolume, 1e-4f);
  // Back on tarmac alone: the gravel stops.
  car->surfaces = {SurfaceType::tarmac, SurfaceType::tarmac, SurfaceType::tarmac, SurfaceType::tarmac};
  run(0.1);
  EXPECT_FALSE(channel(s, 1).isPlaying());
}

TEST_F(CarSkidSoundsTest, StandingOnDirtPlaysTheGravelSilently) {
  CarSkidSounds& s = skidOn();
  car->surfaces = {SurfaceType::dirt, SurfaceType::dirt, SurfaceType::dirt, SurfaceType::dirt};
  car->velocity = engine::Vec3(0.0f, 0.5f, 0.0f); // bouncing on the spot: no speed within its own plane
  run(0.5);
  EXPECT_TRUE(channel(s, 1).isPlaying());
  EXPECT_FLOAT_EQ(channel(s, 1).volume(), 0.0f);
  EXPECT_FALSE(channel(s, 0).isPlaying());
}

TEST_F(CarSkidSoundsTest, InTheAirEveryChannelIsSilentAndTheyStop) {
  CarSkidSounds& s = skidOn();
  car->drifting = true;
  car->driftAngle = 1.0f;
  car->velocity = engine::Vec3(0.0f, 0.0f, 20.0f);
  run(1.0);
  ASSERT_GT(channel(s, 0).volume(), 0.0f);
  car->grounded = false;
  car->surfaces = {SurfaceType::none, SurfaceType::none, SurfaceType::none, SurfaceType::none};
  run(0.1);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(channel(s, i).volume(), 0.0f) << i;
    EXPECT_FALSE(channel(s, i).isPlaying()) << i;
  }
}

class WindSoundsTest : public audio_test::AudioSystems {};

TEST_F(WindSoundsTest, SilentAndLowAtRestRisingWithSpeed) {
  engine::GameObject& o = carObject(50.0f);
  auto& wind = o.addComponent<WindSounds>();
  wind._windSound = audio_test::levelClip(0.1f);
  o.setActive(true);
  run(0.5);
  ASSERT_NE(wind.WindSource(), nullptr);
  EXPECT_TRUE(wind.WindSource()->isPlaying());
  EXPECT_TRUE(wind.WindSource()->loop);
  EXPECT_EQ(wind.WindSource()->volume(), 0.0f);
  EXPECT_EQ(wind.WindSource()->pitch(), 0.0f);
  // R = (50 + 200) / 2 = 125 m/s; at 62.5 m/s x = 0.5: volume 0.4, pitch 0.3.
  car->velocity = engine::Vec3(0.0f, 0.0f, 62.5f);
  run(0.1);
  EXPECT_NEAR(wind.WindSource()->volume(), 0.4f, 1e-4f);
  EXPECT_NEAR(wind.WindSource()->pitch(), 0.3f, 1e-4f);
}

} // namespace
