#pragma once
// More voices for the music, beside the kit's drums and synths: keys, bells,
// strings, guitars, leads and basses of different eras, and more percussion. Each
// renders one note (mono), may ring on past it, and peaks near 1 at full velocity.
#include "content/audio/StepSequencer.h"

namespace content::synth::voices {

/// An FM electric piano: a bell-like strike that mellows as it rings.
SoundBuffer electricPiano(const NoteEvent& e);
/// A struck FM bell or mallet; long ring.
SoundBuffer bell(const NoteEvent& e);
/// A soft wooden mallet (marimba-like): short and round.
SoundBuffer mallet(const NoteEvent& e);
/// A drawbar organ with a little vibrato.
SoundBuffer organ(const NoteEvent& e);
/// A plucked string (Karplus-Strong): nylon-bright at the start, dark as it dies.
SoundBuffer guitar(const NoteEvent& e);
/// A twangy steel string with tremolo, for a desert lead.
SoundBuffer twang(const NoteEvent& e);
/// Seven detuned saws: the wide trance and eurobeat lead.
SoundBuffer supersaw(const NoteEvent& e);
/// A square-and-saw lead with delayed vibrato.
SoundBuffer lead(const NoteEvent& e);
/// A breathy flute-like sine with vibrato.
SoundBuffer flute(const NoteEvent& e);
/// Slow detuned string ensemble.
SoundBuffer strings(const NoteEvent& e);
/// A brassy stab: a saw whose filter swells open.
SoundBuffer brass(const NoteEvent& e);
/// Two saws a little apart beating against each other: the drum-and-bass bass.
SoundBuffer reese(const NoteEvent& e);
/// A squelchy resonant saw bass; velocity opens the filter.
SoundBuffer acid(const NoteEvent& e);
/// A sine bass with a falling start and a long tail.
SoundBuffer sub808(const NoteEvent& e);
/// A round picked bass guitar.
SoundBuffer pickedBass(const NoteEvent& e);
/// A slapped and popped bass.
SoundBuffer slapBass(const NoteEvent& e);

/// Hand claps: a few noise bursts in quick succession.
SoundBuffer clap(const NoteEvent& e);
/// A tom: the note's pitch, falling a little.
SoundBuffer tom(const NoteEvent& e);
/// A rim shot / side stick.
SoundBuffer rim(const NoteEvent& e);
/// A shaker: soft noise shaped by the note's length.
SoundBuffer shaker(const NoteEvent& e);
/// A crash or ride cymbal; the note's length sets how long it rings.
SoundBuffer cymbal(const NoteEvent& e);
/// A metallic clang for industrial beats.
SoundBuffer clang(const NoteEvent& e);
/// A heavy, distorted kick.
SoundBuffer hardKick(const NoteEvent& e);
/// A snare with a big gated room round it.
SoundBuffer gatedSnare(const NoteEvent& e);

} // namespace content::synth::voices
