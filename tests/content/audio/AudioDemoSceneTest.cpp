// The audio demo rendered headless to a WAV file, as a player would hear it:
// the right length, sound in every second, loud but not clipping.
#include "content/Content.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace engine;

TEST(AudioDemoScene, RendersHeadlessToAWavFileOfItsLengthAndLevel) {
  testing_support::TempFolder dir;
  testing_support::TestWorld world;
  content::registerScenes(world.sceneRegistry());
  auto backend = std::make_unique<NullAudioBackend>();
  std::string why;
  ASSERT_TRUE(backend->recordToWav(dir / "demo.wav", why)) << why;
  NullAudioBackend& recorder = *backend;
  world.module<Audio>().setBackend(std::move(backend));
  ASSERT_TRUE(world.loadScene("audio-demo"));
  const int seconds = 20;
  for (int i = 0; i < seconds * 60; ++i) world.frame(1.0f / 60.0f);
  ASSERT_TRUE(recorder.finishWav(why)) << why;

  WavData wav;
  ASSERT_TRUE(readWav(dir / "demo.wav", wav, why)) << why;
  ASSERT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.frames(), static_cast<std::size_t>(seconds * wav.sampleRate));
  float peak = 0;
  for (float s : wav.samples) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.5f);
  EXPECT_LT(recorder.peak(), 1.0f) << "the mix clipped";
  // Voices, sweep, then the loop: something is heard in every second.
  for (int s = 0; s < seconds; ++s) {
    double sum = 0;
    std::size_t from = static_cast<std::size_t>(s * wav.sampleRate) * 2, to = from + static_cast<std::size_t>(wav.sampleRate) * 2;
    for (std::size_t i = from; i < to; ++i) sum += wav.samples[i] * wav.samples[i];
    EXPECT_GT(std::sqrt(sum / static_cast<double>(to - from)), 0.01) << "silent in second " << s;
  }
}

} // namespace
