// Sound devices may be missing or vanish: one warning, then silence, and the
// game's sources carry on as if heard.
#include "AudioFixture.h"

#include "engine/core/Log.h"

#include <cstring>
#include <future>

namespace {
using namespace engine;
using namespace audio_test;

/// A device that can be unplugged.
class UnpluggableBackend : public AudioBackend {
public:
  explicit UnpluggableBackend(bool& unplugged) : unplugged_(unplugged) {}
  const char* name() const override { return "test device"; }
  void mix(std::span<const Voice>, float, float) override {}
  bool deviceLost() const override { return unplugged_; }

private:
  bool& unplugged_;
};

TEST(AudioDevice, NoDeviceGivesOneWarningAndSilence) {
  LogCapture log;
  auto backend = openSoundDevice("velora-no-such-device");
  ASSERT_NE(backend, nullptr);
  EXPECT_STREQ(backend->name(), "null");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
  EXPECT_EQ(log.lines()[0].text, "Audio: no sound device named 'velora-no-such-device'; playing silently");
}

TEST_F(AudioWorld, ADeviceThatGoesAwayLeavesTheGamePlayingSilently) {
  bool unplugged = false;
  audio->setBackend(std::make_unique<UnpluggableBackend>(unplugged));
  source->setClip(sineClip(4.0, 100.0));
  source->loop = true;
  source->play();
  run(1.0);
  LogCapture log;
  unplugged = true;
  run(1.0);
  EXPECT_EQ(log.count("Audio: the sound device (test device) is gone; playing silently"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_STREQ(audio->backend().name(), "null");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 2.0, 1e-4);
}

TEST_F(AudioWorld, ADeviceStillOpeningTakesOverOnceReadyAndTheVoicesKeepTheirTime) {
  std::promise<std::unique_ptr<AudioBackend>> opening;
  audio->setBackendWhenReady(opening.get_future());
  source->setClip(sineClip(4.0, 100.0));
  source->loop = true;
  source->play();
  run(0.5);
  EXPECT_STREQ(audio->backend().name(), "null") << "still the one it had";
  bool unplugged = false;
  opening.set_value(std::make_unique<UnpluggableBackend>(unplugged));
  run(kFrame);
  EXPECT_STREQ(audio->backend().name(), "test device");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5 + kFrame, 1e-4);
}

// OpenAL Soft's own file-writing device stands in for speakers: the clip must come
// out at its pitch while playing and fall silent when paused. The device mixes in
// real time, so the frames are paced by the clock.
TEST_F(AudioWorld, OpenALPlaysTheVoicesOnTheDevice) {
  WaveDevice speakers;
  std::string why;
  auto device = speakers.open(why);
  if (!device) GTEST_SKIP() << "OpenAL's wave device is not available: " << why;
  audio->setBackend(std::move(device));
  source->setClip(sineClip(0.5, 440.0, 0.5f));
  source->loop = true;
  source->setPitch(1.5f);
  source->play();
  runPaced(20);
  source->pause();
  runPaced(20);
  audio->setBackend(nullptr); // closes the device, which completes the file

  WavData wav;
  if (!speakers.played(wav, why)) GTEST_SKIP() << why;
  ASSERT_EQ(wav.channels, 2);
  // The loud part: from the first sample above a tenth to the last one.
  std::size_t first = wav.frames(), last = 0;
  float peak = 0;
  for (std::size_t i = 0; i < wav.frames(); ++i) {
    float a = std::fabs(wav.samples[2 * i]);
    peak = std::max(peak, a);
    if (a > 0.1f) {
      first = std::min(first, i);
      last = i;
    }
  }
  ASSERT_LT(first, last) << "the device played nothing";
  // OpenAL pans a centred mono voice a little below the null mix's 0.707.
  EXPECT_GT(peak, 0.2f);
  EXPECT_LT(peak, 0.6f);
  int crossings = 0;
  for (std::size_t i = first + 1; i <= last; ++i)
    crossings += (wav.samples[2 * i] >= 0) != (wav.samples[2 * (i - 1)] >= 0);
  double hz = crossings / 2.0 / (static_cast<double>(last - first) / wav.sampleRate);
  EXPECT_NEAR(hz, 660.0, 20.0) << "440 Hz at pitch 1.5";
  EXPECT_GT(wav.frames() - last, static_cast<std::size_t>(wav.sampleRate / 10)) << "silent while paused";
}

} // namespace
