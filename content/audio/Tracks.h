#pragma once
// The game's music, one looping track per kind of scene: each its own tempo, key,
// instruments and groove. Each renders in a fraction of a second; the music
// library renders them on first use.
#include "content/audio/SoundBuffer.h"

namespace content::synth::tracks {

/// Warm house in E flat: electric piano, a walking bass, soft four to the floor.
SoundBuffer menu();
/// A slow, wistful A minor with piano and strings.
SoundBuffer gameOver();
/// Light and friendly C major: mallets, a plucked bass, a skipping beat.
SoundBuffer tutorial();
/// Folk in D dorian: picked guitar, flute, hand percussion.
SoundBuffer forest();
/// Night-highway eurobeat in F sharp minor: octave bass, supersaw, brass.
SoundBuffer wangan();
/// Rally breakbeat in E minor: driven chords, a busy kit, a square lead.
SoundBuffer rally();
/// Industrial techno in C minor: acid bass, hard kick, metal.
SoundBuffer industrial();
/// Harbour dub in G minor: echoing chord stabs over a deep sub bass.
SoundBuffer dock();
/// Slowed-down eighties soul in B flat: electric piano, gated snare, slap bass.
SoundBuffer vaporwave();
/// A desert western in E: twanging guitar over a tom shuffle.
SoundBuffer canyon();
/// Drum and bass in F minor: rolling breaks, a reese bass, bells.
SoundBuffer tokyo();
/// Circuit trance in A minor: rolling bass, supersaw arpeggios, a big room.
SoundBuffer raceway();

} // namespace content::synth::tracks
