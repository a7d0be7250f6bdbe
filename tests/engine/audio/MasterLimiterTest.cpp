// The master's limiter: a crowd of loud sounds that would clip comes out below
// full scale, on the null back end's recording and on the sound device, while a
// quiet mix passes untouched.
#include "AudioFixture.h"

#include "engine/audio/Limiter.h"

namespace {
using namespace engine;
using namespace audio_test;

float peakOf(const std::vector<float>& samples, std::size_t from = 0) {
  float p = 0.0f;
  for (std::size_t i = from; i < samples.size(); ++i) p = std::max(p, std::fabs(samples[i]));
  return p;
}

/// Three stereo loops and a sine at full volume: about 2.9 at their loudest.
void playACrowd(World& world, GameObject& object) {
  const AudioClipPtr clips[] = {constantClip(1.0, 0.8f, 2), constantClip(1.0, -0.1f, 2), constantClip(1.0, 0.7f, 2),
                                sineClip(1.0, 330.0, 0.9f)};
  for (const AudioClipPtr& clip : clips) {
    auto& s = world.createObject("Loud", &object.transform()).addComponent<AudioSource>();
    s.setClip(clip);
    s.loop = true;
    s.play();
  }
}

TEST(Limiter, LeavesQuietSoundAloneAndHoldsLoudSoundUnderTheCeiling) {
  struct Row {
    const char* what;
    float level;
    float atMost, atLeast; // of the output's peak
  };
  const Row rows[] = {
      {"under the threshold: untouched", 0.8f, 0.8f + 1e-6f, 0.8f - 1e-6f},
      {"twice full scale", 2.0f, Limiter::kCeiling, 0.85f},
      {"a hundred times full scale", 100.0f, Limiter::kCeiling, 0.85f},
  };
  for (const Row& r : rows) {
    Limiter limiter(kRate);
    std::vector<float> block(2 * 4410);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = r.level * std::sin(0.05f * static_cast<float>(i / 2));
    limiter.process(block);
    EXPECT_LE(peakOf(block), r.atMost) << r.what;
    EXPECT_GE(peakOf(block), r.atLeast) << r.what;
  }
}

TEST_F(AudioWorld, AMixThatWouldClipStaysUnderFullScaleInTheRecording) {
  testing_support::TempFolder dir;
  std::string why;
  ASSERT_TRUE(backend->recordToWav(dir / "loud.wav", why)) << why;
  playACrowd(world, *object);
  run(2.0);
  ASSERT_TRUE(backend->finishWav(why)) << why;
  EXPECT_LE(backend->peak(), Limiter::kCeiling);
  EXPECT_GT(peakOf(mix(), mix().size() / 2), 0.85f) << "held down to the ceiling, not silenced";

  WavData wav;
  ASSERT_TRUE(readWav(dir / "loud.wav", wav, why)) << why;
  EXPECT_LT(peakOf(wav.samples), 1.0f) << "a sample at full scale: the file clipped";
}

TEST_F(AudioWorld, AMixThatWouldClipStaysUnderFullScaleOnTheDevice) {
  WaveDevice speakers;
  std::string why;
  auto device = speakers.open(why);
  if (!device) GTEST_SKIP() << "OpenAL's wave device is not available: " << why;
  audio->setBackend(std::move(device));
  playACrowd(world, *object);
  runPaced(40);
  audio->setBackend(nullptr); // closes the device, which completes the file

  WavData wav;
  if (!speakers.played(wav, why)) GTEST_SKIP() << why;
  EXPECT_GT(peakOf(wav.samples), 0.85f) << "the device played the crowd";
  EXPECT_LE(peakOf(wav.samples), Limiter::kCeiling + 1e-3f);
}

} // namespace
