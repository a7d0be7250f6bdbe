// A headless run on the test track with its sound mixed: accelerating flat out and
// then drifting. The engine's pitch steps through the gears, the tyres squeal in
// the drift (plainly, over the engine and the music), the music plays, and
// nothing clips. With $VELORA_SOUND_DIR set the
// mix is written there as "drive-run.wav" to be listened to.
#include "app/SystemsFixture.h"
#include "audio/CarEngineSounds.h"
#include "audio/CarSkidSounds.h"
#include "audio/MusicManager.h"
#include "car/CarController.h"
#include "car/DrivePattern.h"
#include "content/Content.h"
#include "content/audio/Spectrum.h"
#include "content/common/AutopilotSkill.h"
#include "content/common/LaunchOptions.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "inventory/PlayerInventory.h"
#include "content/systems/SystemsTemplate.h"
#include "engine/Services.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Power of the mix (left channel) in a band over half a second from `from`, summed
/// over 2 Hz steps of a windowed DFT whose side lobes lie below -92 dB, so the
/// engine's loud harmonics outside the band do not leak in.
double bandPower(const std::vector<float>& mix, double from, double lowHz, double highHz) {
  std::vector<float> left(22050);
  const auto a = static_cast<std::size_t>(from * 44100);
  for (std::size_t i = 0; i < left.size() && 2 * (a + i) < mix.size(); ++i) left[i] = mix[2 * (a + i)];
  double power = 0.0;
  for (double hz = lowHz; hz <= highHz; hz += 2.0) power += std::pow(10.0, synth_test::levelDb(left, 0, left.size(), hz, 44100) / 10.0);
  return power;
}

TEST(DriveSoundRun, GearsStepTheTyresSquealInTheDriftAndTheMusicPlays) {
  testing_support::TempFolder folder;
  engine::World world;
  content::registerScenes(world.sceneRegistry());
  auto& launch = world.addModule(std::make_unique<content::LaunchOptions>());
  std::ostringstream csv;
  launch.output = &csv;
  std::string why;
  launch.drive = velora::DrivePattern::Parse("8:0:1,8:0.5:1", why); // flat out, then a held drift
  ASSERT_TRUE(launch.drive) << why;
  engine::addEngineServices(world, {folder.path()});
  content::installGameSystems(world, testing_support::testSystemsConfig());
  auto backend = std::make_unique<engine::NullAudioBackend>();
  engine::NullAudioBackend& mixer = *backend;
  mixer.keepMix(true);
  if (const char* dir = std::getenv("VELORA_SOUND_DIR"); dir && *dir)
    mixer.recordToWav(std::filesystem::path(dir) / "drive-run.wav", why);
  world.module<engine::Audio>().setBackend(std::move(backend));
  world.loadScene("test-track");
  world.frame(kFrame);
  engine::GameObject* car = world.findWithTag("Car");
  ASSERT_NE(car, nullptr);
  auto* engineSound = car->getComponent<velora::CarEngineSounds>();
  auto* skid = car->getComponent<velora::CarSkidSounds>();
  ASSERT_TRUE(engineSound && skid);

  std::vector<int> gears;
  int pitchDrops = 0;
  float lastPitch = 0.0f, loudestSkid = 0.0f, driftAngle = 0.0f;
  for (int frame = 1; frame < 16 * 60; ++frame) {
    world.frame(kFrame);
    const engine::AudioSource* e = engineSound->EngineSource();
    ASSERT_NE(e, nullptr);
    if (frame < 8 * 60) {
      if (gears.empty() || gears.back() != engineSound->_lastGearIndex) gears.push_back(engineSound->_lastGearIndex);
      // Each upshift pulls the pitch back down before it climbs again.
      if (e->pitch() < lastPitch - 0.002f) ++pitchDrops;
      lastPitch = e->pitch();
    } else if (skid->_skidSounds[0].channel) {
      loudestSkid = std::max(loudestSkid, skid->_skidSounds[0].channel->volume());
      if (frame > 13 * 60 && frame < 15 * 60) driftAngle = std::max(driftAngle, car->getComponent<velora::CarController>()->GetDriftAngle());
    }
  }
  mixer.finishWav(why);
  EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4})) << "up through every gear, one at a time";
  EXPECT_GT(pitchDrops, 0);
  EXPECT_GT(loudestSkid, 0.1f) << "the drift squeals";

  // In the mix: a drift of about 30 degrees is plainly heard over the engine and
  // the music, its squeal band far louder than on the straight.
  const std::vector<float>& mix = mixer.keptMix();
  const double straight = bandPower(mix, 6.0, 1500.0, 3500.0), drift = bandPower(mix, 14.0, 1500.0, 3500.0);
  const double louder = 10.0 * std::log10(drift / straight);
  EXPECT_GE(louder, 10.0);
  RecordProperty("squeal_band_louder_in_drift_db", std::to_string(louder));
  RecordProperty("drift_angle_deg", std::to_string(engine::math::kRad2Deg * driftAngle));
  EXPECT_LE(mixer.peak(), 1.0f) << "the mix clips";

  velora::MusicManager* music = velora::MusicManager::Instance(world);
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->audioSource(), nullptr);
  EXPECT_TRUE(music->audioSource()->isPlaying());
  EXPECT_GT(music->audioSource()->volume(), 0.1f);
  RecordProperty("mix_peak", std::to_string(mixer.peak()));
}

/// RMS of the mix (both channels) over [from, to) seconds.
double rmsOf(const std::vector<float>& mix, double from, double to) {
  const auto a = static_cast<std::size_t>(from * 44100) * 2, b = std::min(mix.size(), static_cast<std::size_t>(to * 44100) * 2);
  double sum = 0.0;
  for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(mix[i]) * mix[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

TEST(DriveSoundRun, TheCrashThatEndsARunIsHeardOverEverything) {
  testing_support::SystemsWorld systems;
  engine::World& world = systems.world();
  content::registerScenes(world.sceneRegistry());
  auto& launch = world.addModule(std::make_unique<content::LaunchOptions>());
  launch.seed = 1;
  launch.autopilot = content::AutopilotSkill::skilled();
  systems.system<velora::PlayerInventory>(); // the systems start before the stage asks them for the car
  auto backend = std::make_unique<engine::NullAudioBackend>();
  engine::NullAudioBackend& mixer = *backend;
  mixer.keepMix(true);
  world.module<engine::Audio>().setBackend(std::move(backend));
  ASSERT_TRUE(world.loadScene("forest"));
  world.frame(kFrame);
  auto* game = world.findObjectOfType<velora::GameController>();
  ASSERT_NE(game, nullptr);
  int frame = 1;
  for (; frame < 120 * 60 && game->StateController()->State() == velora::GameState::inGame; ++frame) world.frame(kFrame);
  ASSERT_EQ(game->StateController()->State(), velora::GameState::postGame) << "the autopilot did not crash";
  for (int i = 0; i < 60; ++i) world.frame(kFrame);
  const double crash = frame * kFrame;
  const std::vector<float>& mix = mixer.keptMix();
  // The tenth of a second after the hit against the second before it.
  const double louder = 20.0 * std::log10(rmsOf(mix, crash - 0.02, crash + 0.1) / rmsOf(mix, crash - 1.1, crash - 0.1));
  RecordProperty("crash_at_s", std::to_string(crash));
  RecordProperty("crash_louder_than_the_run_db", std::to_string(louder));
  EXPECT_GT(louder, 6.0);
  EXPECT_LE(mixer.peak(), 1.0f) << "the mix clips";
}

} // namespace
