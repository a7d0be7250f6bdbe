#pragma once
// The tyres' sounds, one loop per road surface: a squeal on tarmac and a crunch of
// gravel on dirt. Both keep to the middle of the spectrum (about 250 Hz to 4 kHz),
// where a laptop's small speakers play them without getting shrill; the squeal
// sits between 1.2 and 3 kHz, above the engine and the music's body.
#include "content/audio/SoundBuffer.h"

namespace content::synth {

/// s of each surface loop.
inline constexpr double kTyreLoopSeconds = 3.0;
/// What each loop is made from, in words; a new version whenever its synthesis changes.
inline constexpr const char* kTyreSquealRecipe = "tyre squeal v2, 3 s";
inline constexpr const char* kGravelSlideRecipe = "gravel slide v1, 3 s";

/// A tyre sliding on tarmac: a wavering squeal over a soft hiss; 3 s, mono, looping.
SoundBuffer tyreSqueal(int sampleRate = SoundBuffer::kDefaultRate);
/// A tyre sliding on gravel: a spray of small stones over a rumble; 3 s, mono, looping.
SoundBuffer gravelSlide(int sampleRate = SoundBuffer::kDefaultRate);

} // namespace content::synth
