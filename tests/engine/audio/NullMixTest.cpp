// The null back end's mix, which headless runs write to WAV: levels, panning,
// pitch and volume changes without clicks, and the file it writes.
#include "AudioFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/WavFile.h"
#include "support/TempFolder.h"

namespace {
using namespace engine;
using namespace audio_test;

constexpr float kCentre = 0.70710678f; // constant-power pan, each side

/// Mean of one channel over the frames [from, to).
float mean(const std::vector<float>& mix, int channel, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += mix[2 * i + channel];
  return static_cast<float>(sum / static_cast<double>(to - from));
}

TEST_F(AudioWorld, LevelsFollowVolumeMasterAndOneShotScale) {
  struct Row {
    const char* what;
    int channels;
    float volume, master, oneShotScale; // scale < 0: the source's own clip
    float left, right;
  };
  const Row rows[] = {
      {"mono, centred", 1, 1.0f, 1.0f, -1, 0.8f * kCentre, 0.8f * kCentre},
      {"mono at half volume", 1, 0.5f, 1.0f, -1, 0.4f * kCentre, 0.4f * kCentre},
      {"stereo passes through", 2, 1.0f, 1.0f, -1, 0.8f, 0.8f},
      {"master volume", 2, 1.0f, 0.25f, -1, 0.2f, 0.2f},
      {"one-shot scaled by volume and scale", 2, 0.5f, 1.0f, 0.5f, 0.2f, 0.2f},
  };
  for (const Row& r : rows) {
    source->stop();
    audio->setMasterVolume(r.master);
    source->setVolume(r.volume);
    auto clip = constantClip(2.0, 0.8f, r.channels);
    if (r.oneShotScale < 0) {
      source->setClip(clip);
      source->play();
    } else {
      source->playOneShot(clip, r.oneShotScale);
    }
    std::size_t from = mix().size() / 2;
    run(0.5);
    std::size_t to = mix().size() / 2;
    // Skip the first frame: master changes ramp in.
    EXPECT_NEAR(mean(mix(), 0, from + 800, to), r.left, 1e-4) << r.what;
    EXPECT_NEAR(mean(mix(), 1, from + 800, to), r.right, 1e-4) << r.what;
  }
}

TEST_F(AudioWorld, PitchAndVolumeChangesDoNotClick) {
  // A 220 Hz sine at amplitude 0.5: the steepest honest step at pitch p is
  // 2π · 220p · 0.5 · 0.707 / 44100; a jump in the waveform would be far larger.
  auto stepAt = [](float pitch) { return 2.0f * math::kPi * 220.0f * pitch * 0.5f * kCentre / kRate; };
  source->setClip(sineClip(2.0, 220.0, 0.5f));
  source->loop = true;
  source->play();
  run(0.5);
  source->setPitch(2.0f); // a jump, as a gear change
  run(0.5);
  for (int f = 0; f < 120; ++f) { // a sweep, changing every frame
    source->setPitch(0.5f + 2.0f * static_cast<float>(f) / 120.0f);
    run(kFrame);
  }
  EXPECT_LE(largestStep(mix(), 0), stepAt(2.5f) * 1.05f);

  source->setClip(constantClip(2.0, 0.8f));
  source->setVolume(0.0f);
  source->play();
  std::size_t from = mix().size() / 2;
  run(0.1);
  source->setVolume(1.0f);
  run(0.1);
  // Ramped over one frame (735 samples) instead of a jump of 0.57.
  EXPECT_LE(largestStep(mix(), 0, from), 0.8f * kCentre / 735.0f * 1.01f);
}

TEST_F(AudioWorld, SpatialSourcesRollOffAndPanFromTheListener) {
  GameObject& ears = world.createObject("Camera");
  ears.addComponent<AudioListener>(); // at the origin, facing +z, right is +x
  struct Row {
    const char* what;
    bool spatial;
    Vec3 at;
    float gain;     // of the distance roll-off
    int louderSide; // 0 left, 1 right, -1 even
  };
  const Row rows[] = {
      {"2D ignores its place", false, {40, 0, 0}, 1.0f, -1},
      {"ahead, within min distance", true, {0, 0, 1}, 1.0f, -1},
      {"right, twice the min distance", true, {4, 0, 0}, 0.5f, 1},
      {"left", true, {-2, 0, 0}, 1.0f, 0},
      {"beyond max distance the roll-off stops", true, {0, 0, 200}, 2.0f / 100.0f, -1},
  };
  source->setClip(constantClip(2.0, 0.5f));
  source->loop = true;
  source->minDistance = 2.0f;
  source->maxDistance = 100.0f;
  for (const Row& r : rows) {
    source->spatial = r.spatial;
    object->transform().setPosition(r.at);
    source->play();
    run(0.1);
    std::size_t to = mix().size() / 2, from = to - 2000;
    float l = mean(mix(), 0, from, to), rr = mean(mix(), 1, from, to);
    // Constant power: l² + r² is the gain² · 0.5² whatever the pan.
    EXPECT_NEAR(std::sqrt(l * l + rr * rr), 0.5f * r.gain, 1e-3) << r.what;
    if (r.louderSide < 0) EXPECT_NEAR(l, rr, 1e-4) << r.what;
    else EXPECT_GT(r.louderSide == 1 ? rr - l : l - rr, 0.1f * r.gain) << r.what;
  }
}

TEST_F(AudioWorld, TheMixIsWrittenToAWavFile) {
  testing_support::TempFolder dir;
  std::string why;
  ASSERT_TRUE(backend->recordToWav(dir / "mix.wav", why)) << why;
  source->setClip(constantClip(1.0, 0.5f, 2));
  source->loop = true;
  source->play();
  run(2.0);
  ASSERT_TRUE(backend->finishWav(why)) << why;
  EXPECT_EQ(dir.names(), std::set<std::string>{"mix.wav"}) << "no part file is left";

  WavData wav;
  ASSERT_TRUE(readWav(dir / "mix.wav", wav, why)) << why;
  EXPECT_EQ(wav.sampleRate, kRate);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.frames(), static_cast<std::size_t>(2 * kRate));
  float lo = 1, hi = 0;
  for (float s : wav.samples) {
    lo = std::min(lo, s);
    hi = std::max(hi, s);
  }
  EXPECT_NEAR(lo, 0.5f, 1e-4);
  EXPECT_NEAR(hi, 0.5f, 1e-4);
  EXPECT_NEAR(backend->peak(), 0.5f, 1e-6);
}

TEST(NullAudioBackend, AWavThatCannotBeMadeSaysWhy) {
  NullAudioBackend backend;
  std::string why;
  EXPECT_FALSE(backend.recordToWav("/dev/null/no/such/folder/mix.wav", why));
  EXPECT_EQ(why, "cannot create a file beside /dev/null/no/such/folder/mix.wav: Not a directory");
  EXPECT_FALSE(backend.finishWav(why));
}

} // namespace
