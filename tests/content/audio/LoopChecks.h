#pragma once
// Checks shared by the tests of the game's loops: no seam, its measures recorded.
#include "content/audio/LoopEffects.h"
#include "content/audio/SoundBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace synth_test {

/// Records the loop's figures in the test report (peak, loudness, seam).
inline void recordLoop(const content::synth::SoundBuffer& s) {
  ::testing::Test::RecordProperty("seconds", std::to_string(s.seconds()));
  ::testing::Test::RecordProperty("peak", std::to_string(s.peak()));
  ::testing::Test::RecordProperty("rms", std::to_string(s.rms()));
  ::testing::Test::RecordProperty("seam_step", std::to_string(s.loopStep()));
  ::testing::Test::RecordProperty("largest_step_near_seam", std::to_string(s.stepsNearLoopPoint(64)));
}

/// The step across the seam is no larger than the steps just around it: the end
/// runs into the start as the sound runs on anywhere else.
inline void expectSeamless(const content::synth::SoundBuffer& s) {
  const float around = s.stepsNearLoopPoint(64);
  EXPECT_LE(s.loopStep(), around * 1.5f + 1e-4f) << "seam " << s.loopStep() << ", around it " << around;
}

/// dB of the part of a loop above `hz` (or below it, with `above` false) against
/// the whole, through eight two-pole filters (96 dB an octave) run round the loop.
inline double bandShareDb(const content::synth::SoundBuffer& s, float hz, bool above) {
  using namespace content::synth;
  SoundBuffer band = s;
  for (int stage = 0; stage < 8; ++stage) loopFilter(band, above ? FilterMode::highpass : FilterMode::lowpass, hz);
  return 20.0 * std::log10((band.rms() + 1e-12) / (s.rms() + 1e-12));
}

inline double mean(const content::synth::SoundBuffer& s) {
  double sum = 0.0;
  for (float x : s.samples()) sum += x;
  return s.samples().empty() ? 0.0 : sum / static_cast<double>(s.samples().size());
}

} // namespace synth_test
