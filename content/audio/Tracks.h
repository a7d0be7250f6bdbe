#pragma once
// The game's music, one song per kind of scene: each its own tempo, key,
// instruments and groove, its first bars an intro heard once before the rest
// loops. Each is a recipe, played as it is made (SongStream).
#include "content/audio/Song.h"

namespace content::synth::tracks {

/// Warm house in E flat: electric piano, a walking bass, soft four to the floor.
Song menu();
/// A slow, wistful A minor with piano and strings.
Song gameOver();
/// Light and friendly C major: mallets, a plucked bass, a skipping beat.
Song tutorial();
/// Folk in D dorian: picked guitar, flute, hand percussion.
Song forest();
/// Night-highway eurobeat in F sharp minor: octave bass, supersaw, brass.
Song wangan();
/// Rally breakbeat in E minor: driven chords, a busy kit, a square lead.
Song rally();
/// Industrial techno in C minor: acid bass, hard kick, metal.
Song industrial();
/// Harbour dub in G minor: echoing chord stabs over a deep sub bass.
Song dock();
/// Slowed-down eighties soul in B flat: electric piano, gated snare, slap bass.
Song vaporwave();
/// A desert western in E: twanging guitar over a tom shuffle.
Song canyon();
/// Drum and bass in F minor: rolling breaks, a reese bass, bells.
Song tokyo();
/// Circuit trance in A minor: rolling bass, supersaw arpeggios, a big room.
Song raceway();

} // namespace content::synth::tracks
