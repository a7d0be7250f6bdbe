// The music: a song for every scene class, its intro heard once and then its loop
// over and over without a seam (the drums carry on across the loop point), loud
// enough without clipping, its levels as measured, and each its own.
#include "LoopChecks.h"
#include "SoundExport.h"

#include "content/audio/MusicTracks.h"
#include "content/audio/SongStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace velora {
void PrintTo(SceneClass c, std::ostream* os) { *os << ToString(c); }
} // namespace velora

namespace {
using namespace content::synth;
using velora::SceneClass;

/// The first `frames` of a song's timeline.
SoundBuffer play(SongStream& stream, std::size_t frames) {
  SoundBuffer s(frames, 2);
  stream.read(s.samples());
  return s;
}

/// Part of a stereo sound, [from, from + frames).
SoundBuffer part(const SoundBuffer& s, std::size_t from, std::size_t frames) {
  SoundBuffer out(frames, 2, s.sampleRate());
  std::copy_n(s.samples().begin() + static_cast<long>(2 * from), 2 * frames, out.samples().begin());
  return out;
}

double db(double ratio) { return 20.0 * std::log10(ratio + 1e-12); }

class SceneMusic : public ::testing::TestWithParam<SceneClass> {};

TEST_P(SceneMusic, TheIntroOnceThenASeamlessLoopAtASensibleLevel) {
  const Song song = songFor(GetParam());
  const std::size_t intro = song.introFrames(), loop = song.frames() - intro;
  const auto rate = static_cast<std::size_t>(song.sampleRate());
  SongStream stream(std::make_shared<const Song>(song));
  // The intro, the loop, and the loop again.
  const SoundBuffer s = play(stream, intro + 2 * loop);
  synth_test::exportSound(s, "music-" + std::string(velora::ToString(GetParam())));
  RecordProperty("intro_seconds", std::to_string(static_cast<double>(intro) / rate));
  RecordProperty("loop_seconds", std::to_string(static_cast<double>(loop) / rate));
  RecordProperty("peak", std::to_string(s.peak()));
  RecordProperty("rms", std::to_string(s.rms()));
  EXPECT_GT(intro, 0u) << "an intro, heard once";
  EXPECT_GE(static_cast<double>(loop) / rate, 18.0);
  EXPECT_LE(static_cast<double>(loop) / rate, 60.0);
  EXPECT_LE(s.peak(), 0.9f);
  EXPECT_GT(s.peak(), 0.6f) << "set its levels from the meter (SongLevels)";
  // About -20 to -10 dB RMS: a mix that neither whispers nor is squashed flat.
  EXPECT_GT(s.rms(), 0.1f);
  EXPECT_LT(s.rms(), 0.32f);

  // Where the loop comes round: the step across it is like the steps beside it...
  const std::size_t seam = intro + loop;
  const SoundBuffer around = part(s, seam - 2048, 4096);
  float across = 0.0f, beside = 0.0f;
  for (int c = 0; c < 2; ++c) across = std::max(across, std::fabs(s.at(seam, c) - s.at(seam - 1, c)));
  for (std::size_t i = 1; i < around.frames(); ++i)
    for (int c = 0; c < 2; ++c)
      if (i != 2048) beside = std::max(beside, std::fabs(around.at(i, c) - around.at(i - 1, c)));
  RecordProperty("seam_step", std::to_string(across));
  RecordProperty("largest_step_near_seam", std::to_string(beside));
  EXPECT_LE(across, beside) << "a click where the loop comes round";
  // ...the sound carries on through it (nothing drops out for the next seconds)...
  const double before = part(s, seam - 2 * rate, 2 * rate).rms(), after = part(s, seam, 2 * rate).rms();
  RecordProperty("level_change_at_seam_db", std::to_string(db(after / before)));
  EXPECT_GT(db(after / before), -4.0) << "the drums drop out where the loop comes round";
  // ...and what follows is the loop again, not the intro: it matches its first round.
  const SoundBuffer first = part(s, intro + rate, 4 * rate), again = part(s, seam + rate, 4 * rate);
  SoundBuffer difference = again;
  for (std::size_t i = 0; i < difference.samples().size(); ++i) difference.samples()[i] -= first.samples()[i];
  RecordProperty("second_round_differs_db", std::to_string(db(difference.rms() / first.rms())));
  EXPECT_LT(db(difference.rms() / first.rms()), -20.0);
}

TEST_P(SceneMusic, ItsLevelsAreTheOnesMeasured) {
  // A song is mastered from its levels, written in it; a changed song must have
  // them measured again (the values below say what they are now).
  const Song song = songFor(GetParam());
  SongStream stream(std::make_shared<const Song>(song));
  play(stream, song.frames() + song.frames() - song.introFrames());
  const SongStream::Meter& m = stream.meter();
  EXPECT_NEAR(db(m.mix / song.mixPeak()), 0.0, 1.0) << "song.setLevels(" << m.mix << "f)";
  for (std::size_t b = 0; b < m.busBeforeDrive.size(); ++b) {
    if (song.bus(b).drive <= 0.0f) continue;
    EXPECT_NEAR(db(m.busBeforeDrive[b] / song.bus(b).drivePeak), 0.0, 1.0)
        << "bus " << b << ": drivePeak = " << m.busBeforeDrive[b] << "f";
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, SceneMusic, ::testing::ValuesIn(velora::kAllSceneClasses),
                         [](const ::testing::TestParamInfo<SceneClass>& p) { return std::string(velora::ToString(p.param)); });

TEST(SongClip, IsStreamedAndLoopsFromTheEndOfItsIntro) {
  const Song song = songFor(SceneClass::forest);
  const engine::AudioClipPtr clip = musicClip(SceneClass::forest);
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->isStreamed());
  EXPECT_FALSE(clip->ready()) << "nothing is made ahead";
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frames(), song.frames());
  EXPECT_EQ(clip->loopStart(), song.introFrames());
}

} // namespace
