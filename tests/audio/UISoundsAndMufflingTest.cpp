// Interface sounds from a profile (a sound defined twice, a sound missing, their
// loudness) and the sound manager: the sources it hands out and the muffling
// while the game is paused.
#include "AudioSystemsFixture.h"

#include "audio/CarEngineSounds.h"
#include "audio/MasterVolumeManager.h"
#include "audio/UISounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "inventory/GameSettings.h"

#include <gtest/gtest.h>

namespace {

using velora::UISound;

class UISoundsTest : public audio_test::AudioSystems {
protected:
  UISoundsTest() {
    profile.name = "TestProfile";
    profile.sounds = {{UISound::pause, audio_test::levelClip(0.2f, 0.5), 1.0f},
                      {UISound::resume, audio_test::levelClip(0.3f, 0.5), 1.0f},
                      {UISound::pause, audio_test::levelClip(0.6f, 0.5), 0.5f}};
    ui = &w.system<velora::UISounds>();
    ui->soundProfile = &profile;
  }
  /// The loudest sample mixed over the next few frames.
  float loudestOver(double seconds) {
    const std::size_t from = mixer->keptMix().size();
    run(seconds);
    float m = 0.0f;
    for (std::size_t i = from; i < mixer->keptMix().size(); ++i) m = std::max(m, std::fabs(mixer->keptMix()[i]));
    return m;
  }

  velora::UISoundProfile profile;
  velora::UISounds* ui = nullptr;
};

TEST_F(UISoundsTest, ASoundDefinedTwiceWarnsOnceAndTheLaterDefinitionPlays) {
  engine::LogCapture log;
  ui->ResetSoundMap();
  EXPECT_EQ(log.count("TestProfile contains more than one definition for pause sound."), 1);
  EXPECT_EQ(ui->soundMap.size(), 2u);
  w.system<velora::GameSettings>().EffectsVolume = 0.5f;
  ui->PlaySound(UISound::pause);
  // 0.6 × its scale 0.5 × the effects volume 0.5, centred (0.707 a side).
  EXPECT_NEAR(loudestOver(0.1), 0.6f * 0.5f * 0.5f * 0.70710678f, 2e-3f);
}

TEST_F(UISoundsTest, AMissingSoundWarnsAndPlaysNothing) {
  ui->ResetSoundMap();
  engine::LogCapture log;
  ui->PlaySound(UISound::gameOver);
  EXPECT_TRUE(log.contains("Could not find sound in current profile: gameOver", engine::LogLevel::warning));
  EXPECT_EQ(ui->audioSource->oneShotsPlaying(), 0);
  EXPECT_EQ(loudestOver(0.1), 0.0f);
}

class SoundManagerTest : public audio_test::AudioSystems {};

TEST_F(SoundManagerTest, EverySourceIsNewSilentAndAtTheMasterEffectsVolume) {
  auto& volumes = w.system<velora::MasterVolumeManager>();
  volumes.masterVolume = 0.5f;
  volumes.effectVolume = 0.8f;
  engine::GameObject& parent = world.createObject("Car");
  const engine::AudioClipPtr clip = audio_test::levelClip(0.1f);
  engine::AudioSource& a = sounds().GetSource(clip, parent);
  engine::AudioSource& b = sounds().GetSource(clip, parent);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(&a.gameObject(), &parent);
  EXPECT_EQ(a.clip(), clip);
  EXPECT_FALSE(a.playOnAwake);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FLOAT_EQ(a.volume(), 0.4f);
  const std::size_t before = sounds().SourceCount();
  world.destroy(parent);
  world.frame(audio_test::kFrame);
  sounds().RemoveDeadSources();
  EXPECT_EQ(sounds().SourceCount(), before - 2);
}

TEST_F(SoundManagerTest, PausingMufflesTheCarToATenthInRealTimeAndResumingRestoresIt) {
  engine::GameObject& o = carObject();
  auto& engineSound = o.addComponent<velora::CarEngineSounds>();
  o.setActive(true);
  run(0.2);
  ASSERT_NE(engineSound.EngineSource(), nullptr);
  EXPECT_FLOAT_EQ(engineSound.EngineSource()->volume(), 1.0f);
  // A pause: time stands still, the muffling still moves.
  world.time().setTimeScale(0.0f);
  sounds().muffled = true;
  run(0.5);
  EXPECT_NEAR(sounds().VolumeMultiplierForMuffle, 0.1f, 0.01f);
  world.time().setTimeScale(1.0f);
  world.frame(audio_test::kFrame);
  // The engine may read the factor before or after it moves this frame.
  EXPECT_NEAR(engineSound.EngineSource()->volume(), sounds().VolumeMultiplierForMuffle, 0.005f);
  sounds().muffled = false;
  run(0.5);
  EXPECT_GT(sounds().VolumeMultiplierForMuffle, 0.99f);
}

} // namespace
