#pragma once
// The kit's voices: drums and synth notes rendered from oscillators, noise,
// filters and envelopes. Each renders one note (mono) and may ring on past the
// note's length; levels peak near 1 at full velocity.
#include "content/audio/StepSequencer.h"

#include <cstdint>

namespace content::synth::instruments {

/// A sine thump whose pitch falls from about 3 × hz (use ~50 Hz) in a few tens of ms.
SoundBuffer kick(const NoteEvent& e);
/// A short tone body and a burst of band-passed noise.
SoundBuffer snare(const NoteEvent& e);
/// High-passed noise; the note's length opens it (a closed hat at one step).
SoundBuffer hiHat(const NoteEvent& e);
/// Two detuned saws and a sub sine through a low-pass filter that opens at the start.
SoundBuffer bass(const NoteEvent& e);
/// A bright plucked note whose filter closes as it decays.
SoundBuffer pluck(const NoteEvent& e);
/// Soft detuned saws, slow to rise and fall.
SoundBuffer pad(const NoteEvent& e);
/// A short rising blip, the kind of sound an interface makes.
SoundBuffer blip(const NoteEvent& e);
/// Pink noise through a band-pass filter that sweeps up and back (a gust).
SoundBuffer whoosh(const NoteEvent& e, std::uint64_t seed = 7);

} // namespace content::synth::instruments
