// Sources as the game drives them: play positions that follow real time and the
// pitch, pause, stop, one-shots, clip changes, enabling and disabling, copies.
#include "AudioFixture.h"

#include "engine/core/Log.h"

#include <limits>

namespace {
using namespace engine;
using namespace audio_test;

// The expected position is the clip time covered, pitch times 10.5 s of real time, wrapped into
// the 4 s clip.
struct TimingCase {
  const char* what;
  float pitch;
  float timeScale;
  double expected; // s into a 4 s looped clip after 10.5 s
};

// AudioWorld already derives from ::testing::Test, so only WithParamInterface is added;
// TestWithParam would bring in a second Test base.
class LoopTiming : public AudioWorld, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(LoopTiming, PositionAfterTenAndAHalfSeconds) {
  const TimingCase& c = GetParam();
  world.time().setTimeScale(c.timeScale);
  source->setClip(sineClip(4.0, 100.0));
  source->loop = true;
  source->setPitch(c.pitch);
  source->play();
  // This is 630 frames of 1/60 s. At pitch 2 they cover 21 s of clip, which is five loops of 4 s
  // and 1 s over; at pitch 0.5 they cover 5.25 s, one loop and 1.25 s over.
  run(10.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), c.expected, 1e-4);
}

// Cases are named by index because gtest allows no spaces or punctuation in test names, which
// rules out the text in `what`.
INSTANTIATE_TEST_SUITE_P(
    Audio, LoopTiming,
    ::testing::Values(TimingCase{"normal speed: 10.5 s wraps twice", 1.0f, 1.0f, 2.5},
                      TimingCase{"double speed: 21 s of clip", 2.0f, 1.0f, 1.0},
                      TimingCase{"half speed", 0.5f, 1.0f, 1.25},
                      // Pitch 0 reads back as 0 but the device still needs a rate above it.
                      TimingCase{"pitch zero plays at the lowest rate", 0.0f, 1.0f, 10.5 * 0.01},
                      // Real time, like a device: a paused game's music plays on.
                      TimingCase{"time scale 0", 1.0f, 0.0f, 2.5}),
    [](const ::testing::TestParamInfo<TimingCase>& p) { return "case" + std::to_string(p.index); });

TEST_F(AudioWorld, AClipThatDoesNotLoopEndsAndFallsSilent) {
  source->setClip(constantClip(1.0, 0.5f));
  source->play();
  run(0.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5, 1e-4);
  // Brings the total to 1.1 s, a little past the end of the 1 s clip.
  run(0.6);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);
  // Counts floats, not frames, since the mix is interleaved. The loop below starts here and so
  // checks only what was mixed after the source reported its end.
  std::size_t end = mix().size();
  run(0.2);
  for (std::size_t i = end; i < mix().size(); ++i) ASSERT_EQ(mix()[i], 0.0f) << "sound after the clip ended";
}

TEST_F(AudioWorld, PauseHoldsThePlaceStopRewindsAndPlayRestarts) {
  source->setClip(sineClip(4.0, 100.0));
  source->play();
  run(1.0);
  source->pause();
  EXPECT_FALSE(source->isPlaying()) << "a paused source is not playing";
  EXPECT_TRUE(source->isPaused());
  // A second passes while paused, so a position that kept moving would read 2.0 below instead of
  // 1.0.
  run(1.0);
  EXPECT_NEAR(source->time(), 1.0, 1e-4);
  source->unpause();
  run(0.5);
  EXPECT_NEAR(source->time(), 1.5, 1e-4);
  // Called on a source that is already playing at 1.5 s. Had it gone on from there, the next check
  // would read 1.75 instead of 0.25.
  source->play();
  run(0.25);
  EXPECT_NEAR(source->time(), 0.25, 1e-4) << "play restarts the clip";
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);
  source->unpause();
  EXPECT_FALSE(source->isPlaying()) << "unpause does not start a stopped source";
}

TEST_F(AudioWorld, SetTimeSeeksAndKeepsTheState) {
  source->setClip(sineClip(4.0, 100.0));
  source->setTime(3.0);
  source->play();
  run(0.5);
  EXPECT_NEAR(source->time(), 3.5, 1e-4) << "a stopped source starts where it was put";
  source->pause();
  // Seeking while paused moves the held place without waking the source; unpause then goes on from
  // 1.0, not from the 3.5 where it was paused.
  source->setTime(1.0);
  EXPECT_TRUE(source->isPaused());
  source->unpause();
  run(0.5);
  EXPECT_NEAR(source->time(), 1.5, 1e-4);
  // Far past the end of the 4 s clip. The check asks only that the position read back lies inside
  // the clip, not where in it.
  source->setTime(99.0);
  EXPECT_LT(source->time(), 4.0);
}

TEST_F(AudioWorld, OneShotsPlayOverTheClipAndFollowTheSource) {
  source->setClip(sineClip(4.0, 100.0));
  source->loop = true;
  source->play();
  auto blip = constantClip(0.5, 0.25f);
  source->playOneShot(blip, 0.5f);
  source->playOneShot(blip);
  EXPECT_EQ(source->oneShotsPlaying(), 2);
  // The looped clip and the two one-shots hold a voice each.
  EXPECT_EQ(audio->playingVoiceCount(), 3);
  source->pause();
  // The count covers only one-shots that are sounding, so paused ones leave it although they still
  // exist.
  EXPECT_EQ(source->oneShotsPlaying(), 0);
  // Longer than the 0.5 s blip: one-shots that ran on during the pause would have ended by now and
  // could not come back on unpause.
  run(1.0);
  source->unpause();
  EXPECT_EQ(source->oneShotsPlaying(), 2) << "paused one-shots wait";
  // Outlasts the 0.5 s blips, while the looped source goes on.
  run(0.6);
  EXPECT_EQ(source->oneShotsPlaying(), 0) << "ended one-shots free their voices";
  EXPECT_TRUE(source->isPlaying()) << "the source's own clip plays on";
  source->playOneShot(blip);
  source->stop();
  EXPECT_EQ(audio->playingVoiceCount(), 0) << "stop reaches the one-shots";
  // A null clip is accepted and starts nothing.
  source->playOneShot(nullptr);
  EXPECT_EQ(source->oneShotsPlaying(), 0);
}

TEST_F(AudioWorld, SettersClampAndIgnoreNonFiniteValues) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    float set;
    float pitch, volume; // read back
  };
  // The order of the rows matters, because one source runs through them all. The NaN row expects
  // what the row for 100 left behind, so it must stay right after it.
  const Row rows[] = {
      {0.5f, 0.5f, 0.5f},
      {-1.0f, 0.0f, 0.0f},
      {100.0f, AudioSource::kMaxPitch, 1.0f},
      {nan, AudioSource::kMaxPitch, 1.0f}, // ignored: the previous row's values stay
  };
  // The same input goes to both setters, but the ranges differ: 100 reads back as kMaxPitch for
  // the pitch and as 1 for the volume, while -1 gives 0 for both.
  for (const Row& r : rows) {
    source->setPitch(r.set);
    source->setVolume(r.set);
    EXPECT_EQ(source->pitch(), r.pitch) << r.set;
    EXPECT_EQ(source->volume(), r.volume) << r.set;
  }
}

TEST_F(AudioWorld, ANewClipStopsTheSourceAndTheSameClipChangesNothing) {
  auto a = sineClip(4.0, 100.0), b = sineClip(2.0, 100.0);
  source->setClip(a);
  source->play();
  run(1.0);
  source->setClip(a); // the music sets its clip every frame
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.0, 1e-4);
  // Unlike the repeated clip above, a different one ends playback, and the caller has to call play
  // again.
  source->setClip(b);
  EXPECT_FALSE(source->isPlaying());
  source->setClip(nullptr);
  source->play();
  EXPECT_FALSE(source->isPlaying()) << "nothing to play";
}

TEST_F(AudioWorld, DisablingStopsAndEnablingPlaysOnAwake) {
  source->setClip(sineClip(4.0, 100.0));
  source->play();
  run(0.5);
  object->setActive(false);
  // Checked with no frame in between: deactivating the object frees the voice at once.
  EXPECT_EQ(audio->playingVoiceCount(), 0);
  {
    LogCapture log;
    source->play();
    EXPECT_TRUE(log.contains("cannot play the disabled audio source on 'Speaker'", LogLevel::warning));
  }
  EXPECT_FALSE(source->isPlaying());
  // The fixture turned this off. It is set while the object is inactive, so that the activation
  // below is what starts the source.
  source->playOnAwake = true;
  object->setActive(true);
  EXPECT_TRUE(source->isPlaying());
  // Enabling begins the clip anew; the 0.5 s played before the object was disabled is not resumed.
  EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioWorld, DestroyedSourcesFreeTheirVoices) {
  source->setClip(sineClip(4.0, 100.0));
  source->play();
  source->playOneShot(constantClip(1.0, 0.1f));
  run(0.1);
  world.destroy(*object);
  // Destruction is deferred to the end of a frame, so frames must run before the voices are
  // counted. From here on `object` and `source` dangle and must not be used.
  run(0.1);
  EXPECT_EQ(audio->playingVoiceCount(), 0);
  // The freed slots serve new sources.
  GameObject& other = world.createObject("Other");
  auto& s = other.addComponent<AudioSource>();
  s.setClip(sineClip(1.0, 100.0));
  s.play();
  run(0.1);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioWorld, ACopyTakesTheSettingsNotThePlayback) {
  source->setClip(sineClip(4.0, 100.0));
  source->setVolume(0.3f);
  source->setPitch(1.5f);
  source->loop = true;
  source->spatial = true;
  source->play();
  run(0.5);
  // Copied in the middle of playback, so a copy that took over the playing state would show up in
  // the isPlaying check below.
  GameObject& copy = world.instantiate(*object);
  auto* s = copy.getComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip(), source->clip());
  EXPECT_EQ(s->volume(), 0.3f);
  EXPECT_EQ(s->pitch(), 1.5f);
  EXPECT_TRUE(s->loop && s->spatial);
  EXPECT_FALSE(s->isPlaying()) << "playOnAwake was off";
  EXPECT_TRUE(source->isPlaying());
}

} // namespace
