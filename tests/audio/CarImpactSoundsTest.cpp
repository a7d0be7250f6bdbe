// The car's knocks: an impact on a hard enough hit, louder the harder; a lighter
// knock for a prop; nothing for other layers or for the same hit twice; heard in
// the mix at the effects volume.
#include "AudioSystemsFixture.h"

#include "audio/CarImpactSounds.h"
#include "inventory/GameSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"

#include <gtest/gtest.h>

namespace {

using velora::CarImpactSounds;

constexpr int kWall = 10, kProp = 2, kRoad = 8;

TEST(CarImpactLoudness, GrowsWithTheImpulseAndAKnockStaysLight) {
  CarImpactSounds s;
  struct Case {
    const char* what;
    float perMass, impact;
  };
  const Case impacts[] = {
      {"a resting touch: not heard", 0.1f, 0.0f},
      {"the least that sounds: already plain", 0.3f, 0.55f},
      {"half way", 2.15f, 0.775f},
      {"full at 4 m/s lost", 4.0f, 1.0f},
      {"no louder past it", 30.0f, 1.0f},
  };
  for (const Case& c : impacts) EXPECT_NEAR(s.ImpactVolume(c.perMass), c.impact, 1e-4f) << c.what;
  EXPECT_EQ(s.KnockVolume(1.0f), 0.0f) << "a graze";
  EXPECT_GT(s.KnockVolume(2.0f), 0.0f);
  EXPECT_LE(s.KnockVolume(1000.0f), s._maxKnockVolume);
  EXPECT_LT(s.KnockVolume(1000.0f), s.ImpactVolume(s._minImpactImpulse)) << "a knock is lighter than any crash";
}

class CarImpactSoundsTest : public audio_test::AudioSystems {
protected:
  CarImpactSoundsTest() {
    w.system<velora::GameSettings>().MusicVolume = 0.0f; // the mix holds the knocks alone
    engine::GameObject& o = carObject();
    o.getComponent<engine::RigidBody>()->setMass(1000.0f);
    impacts = &o.addComponent<CarImpactSounds>();
    impacts->_impactClip = audio_test::levelClip(0.5f, 0.5, "impact");
    impacts->_knockClip = audio_test::levelClip(0.5f, 0.5, "knock");
    impacts->_impactLayers = engine::LayerMask::of(kWall);
    impacts->_knockLayers = engine::LayerMask::of(kProp);
    o.setActive(true);
    run(0.1);
  }
  /// A collision with an object on `layer` of this total impulse.
  void hit(int layer, float impulse) {
    engine::GameObject& other = world.createObject("Other");
    other.setLayer(layer);
    engine::Collision c;
    c.collider = &other.addComponent<engine::BoxCollider>();
    c.impulse = impulse;
    impacts->onCollisionEnter(c);
  }
  /// Left channel level of the mix just now.
  float level() const { return mixer->keptMix()[mixer->keptMix().size() - 2]; }

  CarImpactSounds* impacts = nullptr;
};

TEST_F(CarImpactSoundsTest, AHitPlaysItsSoundAtItsLevelOnce) {
  const float centre = 0.70710678f;
  hit(kRoad, 50000.0f);
  run(0.05);
  EXPECT_EQ(impacts->Channel()->oneShotsPlaying(), 0) << "the road is neither a wall nor a prop";

  hit(kWall, 1000.0f * 4.0f); // 4 m/s lost: full
  hit(kWall, 1000.0f * 4.0f); // the same hit, reported by a second contact
  run(0.05);
  EXPECT_EQ(impacts->Channel()->oneShotsPlaying(), 1);
  EXPECT_NEAR(level(), 0.5f * centre, 1e-3f);
  run(0.6);

  hit(kProp, 60.0f);
  run(0.05);
  EXPECT_EQ(impacts->Channel()->oneShotsPlaying(), 1);
  EXPECT_NEAR(level(), 0.5f * centre * impacts->_maxKnockVolume, 1e-3f);
}

TEST_F(CarImpactSoundsTest, FollowsTheEffectsVolumeAndTheMuffle) {
  w.system<velora::GameSettings>().EffectsVolume = 0.5f;
  sounds().muffled.SetValue(true);
  run(1.0);
  hit(kWall, 1000.0f * 4.0f);
  run(0.05);
  EXPECT_NEAR(level(), 0.5f * 0.70710678f * 0.5f * 0.1f, 1e-3f);
}

} // namespace
