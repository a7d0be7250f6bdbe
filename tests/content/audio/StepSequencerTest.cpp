// The sequencer's loop: its exact length, notes where their steps are, and tails
// that wrap round to the start so the loop point has no step.
#include "content/audio/StepSequencer.h"

#include <gtest/gtest.h>

namespace {
using namespace content::synth;

/// An instrument that makes a click of the note's velocity followed by `tail`
/// seconds of a quieter level: onsets show exactly, tails show where they land.
Instrument marker(double tail) {
  return [tail](const NoteEvent& e) {
    SoundBuffer b = SoundBuffer::ofSeconds(tail + 1.0 / e.sampleRate, 1, e.sampleRate);
    b.at(0) = e.velocity;
    for (std::size_t i = 1; i < b.frames(); ++i) b.at(i) = 0.1f;
    return b;
  };
}

TEST(StepSequencer, TheLoopLastsItsStepsExactly) {
  struct Row {
    float bpm;
    int steps, perBeat;
    std::size_t frames;
  };
  const Row rows[] = {
      {120.0f, 16, 4, 88200},  // one bar of 4/4 at 120: 2 s
      {174.0f, 32, 4, 121655}, // two bars at 174: 2.7586 s, rounded to a frame
      {90.0f, 12, 3, 117600},  // four beats of triplets at 90: 2.667 s
  };
  for (const Row& r : rows) {
    StepSequencer seq(r.bpm, r.steps, r.perBeat);
    EXPECT_EQ(seq.loopFrames(), r.frames) << r.bpm;
    EXPECT_EQ(seq.render().frames(), r.frames) << r.bpm;
  }
}

TEST(StepSequencer, NotesStartOnTheirStepsAndTailsWrapToTheStart) {
  StepSequencer seq(120.0f, 16);
  int t = seq.addTrack("marker", marker(0.4), 1.0f, -1.0f); // hard left: the right side stays silent
  seq.pattern(t, "X...x...", 0.6f);
  seq.note(t, 15, 60.0f, 1.0f, 0.5f); // the last step: its 0.4 s tail runs past the end
  seq.note(t, 99, 60.0f);            // outside the loop: ignored
  SoundBuffer loop = seq.render();
  ASSERT_EQ(loop.channels(), 2);
  std::vector<std::size_t> onsets;
  for (std::size_t i = 0; i < loop.frames(); ++i)
    if (loop.at(i, 0) > 0.3f) onsets.push_back(i);
  // The text repeats: steps 0 and 8 accented, 4 and 12 hit, and 15 given by hand.
  // A step is 5512.5 frames: steps start on the nearest frame.
  std::vector<std::size_t> expected = {0, 22050, 44100, 66150, 82688};
  EXPECT_EQ(onsets, expected);
  EXPECT_NEAR(loop.at(22050, 0), 0.6f, 1e-6) << "a plain hit at the given velocity";
  EXPECT_NEAR(loop.at(0, 0), 1.0f + 0.1f, 1e-6) << "the last note's tail is heard at the start";
  // Frame 10000: inside both the wrapped tail and step 0's own.
  EXPECT_NEAR(loop.at(10000, 0), 0.2f, 1e-6);
  EXPECT_EQ(loop.at(1000, 1), 0.0f);
}

} // namespace
