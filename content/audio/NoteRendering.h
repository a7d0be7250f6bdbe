#pragma once
// The loop every voice renders a note with.
#include "content/audio/StepSequencer.h"

#include <algorithm>

namespace content::synth {

/// Runs `sample(i, t)` for every frame of a sound of `seconds` (times the note's
/// velocity) and returns it, the last few milliseconds faded out so no note stops
/// on a step.
template <class Fn>
SoundBuffer renderNote(const NoteEvent& e, double seconds, Fn sample) {
  SoundBuffer out = SoundBuffer::ofSeconds(seconds, 1, e.sampleRate);
  const double dt = 1.0 / e.sampleRate;
  for (std::size_t i = 0; i < out.frames(); ++i) out.at(i) = sample(i, static_cast<double>(i) * dt) * e.velocity;
  out.fadeOut(std::min(0.005, seconds));
  return out;
}

} // namespace content::synth
