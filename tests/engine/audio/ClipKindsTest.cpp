// Clips made when first needed, clips with an intro before their loop, and clips
// streamed as they play: a silent run makes nothing yet keeps time, a recording
// makes what it plays at once, a device plays on while a clip is made and comes
// in where the sound would be.
#include "AudioFixture.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundStream.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
using namespace engine;
using namespace audio_test;

/// Sample i of a ramp clip: its frame number, so the mix tells where a voice is.
float rampValue(std::size_t i) { return static_cast<float>(i % 20000) / 40000.0f; }

std::vector<std::int16_t> ramp(std::size_t frames) {
  std::vector<std::int16_t> s(frames);
  for (std::size_t i = 0; i < frames; ++i) s[i] = AudioClip::toPcm(rampValue(i));
  return s;
}

/// A deferred ramp that counts how often it is made and can be made to take a while.
AudioClipPtr deferredRamp(std::size_t frames, std::atomic<int>& made, int sleepMs = 0) {
  return AudioClip::deferred("ramp", {kRate, 1, frames, 0}, [frames, &made, sleepMs] {
    if (sleepMs) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    ++made;
    return ramp(frames);
  });
}

/// A stream counting frames along its timeline (the intro's, then the loop's over and over).
class CountingStream : public SoundStream {
public:
  CountingStream(std::size_t from, std::atomic<int>& opened) : frame_(from) { ++opened; }
  void read(std::span<float> out) override {
    for (float& s : out) s = rampValue(frame_++);
  }

private:
  std::size_t frame_;
};

AudioClipPtr countingClip(std::size_t frames, std::atomic<int>& opened) {
  return AudioClip::streamed("counting", {kRate, 1, frames, 0}, [&opened](std::size_t from) {
    return std::make_unique<CountingStream>(from, opened);
  });
}

/// A voice as the front end hands it over, just started at full volume.
Voice playing(AudioClipPtr clip, bool loop) {
  Voice v;
  v.clip = std::move(clip);
  v.inUse = true;
  v.state = VoiceState::playing;
  v.loop = loop;
  v.serial = 1;
  v.gain = 1.0f;
  return v;
}

/// Where the mix's left channel says the voice was at stereo frame i (centred mono: × 0.707).
double frameHeard(const std::vector<float>& mix, std::size_t i) {
  return static_cast<double>(mix[2 * i]) / 0.70710678 * 40000.0;
}

TEST(DeferredClip, ASilentRunNeverMakesItButKeepsItsTime) {
  World world;
  world.addModule(std::make_unique<Audio>(world)); // null, not mixing
  std::atomic<int> made = 0;
  auto& source = world.createObject("Speaker").addComponent<AudioSource>();
  source.setClip(deferredRamp(kRate, made));
  source.loop = true;
  source.play();
  for (int i = 0; i < 90; ++i) world.frame(kFrame);
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5, 1e-3) << "1.5 s into a 1 s loop";
}

TEST_F(AudioWorld, ARecordingMakesADeferredClipAtOnceAndPlaysItFromTheStart) {
  std::atomic<int> made = 0;
  source->setClip(deferredRamp(kRate, made));
  source->play();
  run(0.5);
  EXPECT_EQ(made, 1);
  EXPECT_NEAR(frameHeard(mix(), 1000), 1000.0, 2.0);
}

TEST(DeferredClip, ADevicePlaysOnWhileItIsMadeAndComesInWhereTheSoundWouldBe) {
  std::atomic<int> made = 0;
  Voice v = playing(deferredRamp(kRate, made, 60), true);
  Mixer mixer(kRate, Mixer::Making::background);
  std::vector<float> block(2 * 512);
  std::size_t mixed = 0;
  bool heard = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!heard && std::chrono::steady_clock::now() < deadline) {
    mixer.mix(std::span<const Voice>(&v, 1), 1.0f, block);
    mixed += 512;
    heard = std::fabs(block[2 * 100]) > 0.0f;
    if (!heard) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(heard) << "never made";
  EXPECT_GT(mixed, 512u) << "the first blocks did not wait for it";
  const std::size_t at = (mixed - 512 + 100) % kRate;
  EXPECT_NEAR(frameHeard(block, 100), static_cast<double>(at % 20000), 2.0);
}

TEST_F(AudioWorld, AnIntroIsPlayedOnceThenTheLoopRepeats) {
  // 0.25 s of intro at 0.2, then a 0.5 s loop at 0.6.
  std::vector<float> s(static_cast<std::size_t>(0.75 * kRate));
  const std::size_t intro = static_cast<std::size_t>(0.25 * kRate);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = i < intro ? 0.2f : 0.6f;
  source->setClip(AudioClip::create("intro", kRate, 1, std::move(s), intro));
  source->loop = true;
  source->play();
  run(2.0);
  EXPECT_GE(source->time(), 0.25) << "the front end loops back past the intro";
  const float centre = 0.70710678f;
  EXPECT_NEAR(mix()[2 * 2000], 0.2f * centre, 1e-3);
  for (double t : {0.5, 0.8, 1.2, 1.9}) EXPECT_NEAR(mix()[2 * static_cast<std::size_t>(t * kRate)], 0.6f * centre, 1e-3) << t;
}

TEST_F(AudioWorld, AStreamedClipIsReadInOrderAndReopenedWhereItIsMoved) {
  std::atomic<int> opened = 0;
  source->setClip(countingClip(kRate, opened));
  source->loop = true;
  source->play();
  run(1.5);
  EXPECT_EQ(opened, 1);
  // Past the clip's end its timeline runs on (the stream makes its loop itself).
  for (std::size_t i : {100u, 30000u, 50000u, 60000u})
    EXPECT_NEAR(frameHeard(mix(), i), static_cast<double>(i % 20000), 2.0) << i;
  std::size_t from = mix().size() / 2;
  source->setTime(0.25);
  run(0.1);
  EXPECT_EQ(opened, 2);
  EXPECT_NEAR(frameHeard(mix(), from + 10), static_cast<double>((kRate / 4 + 10) % 20000), 2.0);

  source->loop = false;
  source->play();
  run(1.2);
  EXPECT_EQ(mix().back(), 0.0f) << "a stream that does not loop ends with its clip";
}

TEST(StreamedClip, ADeviceReadsItAheadAndPlaysTheSameFrames) {
  std::atomic<int> opened = 0;
  Voice v = playing(countingClip(kRate, opened), true);
  Mixer mixer(kRate, Mixer::Making::background);
  std::vector<float> block(2 * 512), heard;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (heard.size() < 2 * 3 * 512 && std::chrono::steady_clock::now() < deadline) {
    mixer.mix(std::span<const Voice>(&v, 1), 1.0f, block);
    // Blocks before the feed has caught up are silent and hold the voice back.
    if (block[2 * 500] != 0.0f) heard.insert(heard.end(), block.begin(), block.end());
    else std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(heard.size(), 2u * 3 * 512);
  for (std::size_t i : {1u, 700u, 1500u}) EXPECT_NEAR(frameHeard(heard, i), static_cast<double>(i), 2.0) << i;
}

/// A back end that notes the clips it is asked to make ahead.
class NotingBackend : public AudioBackend {
public:
  explicit NotingBackend(std::vector<AudioClipPtr>& noted) : noted_(noted) {}
  const char* name() const override { return "noting"; }
  void mix(std::span<const Voice>, float, float) override {}
  void prepare(const AudioClipPtr& clip) override { noted_.push_back(clip); }

private:
  std::vector<AudioClipPtr>& noted_;
};

TEST(DeferredClip, AClipWantedAheadIsHandedToEachBackEndOnceAndMadeByNoSilentOne) {
  World world;
  Audio& audio = world.addModule(std::make_unique<Audio>(world));
  std::atomic<int> made = 0;
  const AudioClipPtr click = deferredRamp(1000, made), gone = deferredRamp(1000, made);
  audio.prepare(click);
  audio.prepare(click);
  audio.prepare(gone);
  EXPECT_EQ(made, 0) << "the silent back end makes nothing ahead";
  std::vector<AudioClipPtr> noted;
  audio.setBackend(std::make_unique<NotingBackend>(noted));
  EXPECT_EQ(noted, (std::vector<AudioClipPtr>{click, gone})) << "a device set later hears of both, once each";
  noted.clear();
  audio.prepare(click);
  EXPECT_TRUE(noted.empty()) << "already known";
  EXPECT_EQ(made, 0);
}

TEST(Mixer, AClipPlayedToItsEndStaysSilentWhileTheFrontEndCatchesUp) {
  // A device mixes ahead of the game's clock: the front end still says "playing"
  // after the mix has reached the end, which must not start the clip again.
  Voice v = playing(AudioClip::fromPcm16("short", kRate, 1, ramp(1000)), false);
  Mixer mixer(kRate, Mixer::Making::background);
  std::vector<float> block(2 * 512);
  mixer.mix(std::span<const Voice>(&v, 1), 1.0f, block);
  EXPECT_GT(block[2 * 500], 0.0f);
  for (int i = 0; i < 3; ++i) mixer.mix(std::span<const Voice>(&v, 1), 1.0f, block);
  EXPECT_EQ(*std::max_element(block.begin(), block.end()), 0.0f) << "heard again";
  ++v.serial; // played again
  mixer.mix(std::span<const Voice>(&v, 1), 1.0f, block);
  EXPECT_GT(block[2 * 500], 0.0f);
}

} // namespace
