#pragma once
// Chords, progressions and scales for writing the music: MIDI note numbers.
#include <string_view>
#include <vector>

namespace content::synth {

struct Chord {
  int root = 60;              /// MIDI note
  std::vector<int> intervals; /// semitones above the root, the root (0) included

  /// The chord's notes, each moved by octaves to lie within [low, low + 12), sorted.
  std::vector<int> voiced(int low) const;
  /// The chord tone nearest to `note` (any octave).
  int nearestTone(int note) const;
};

/// "maj", "min", "7", "maj7", "min7", "sus2", "sus4", "5" (a power chord), "dim",
/// "add9", "min9", "maj9"; an unknown quality is a major triad.
Chord chord(int root, std::string_view quality);

/// Chords in order, each lasting `stepsPerChord` steps, repeating.
struct Progression {
  std::vector<Chord> chords;
  int stepsPerChord = 16;
  const Chord& at(int step) const;
};

/// A key's notes: the root and the scale's intervals.
struct Scale {
  int root = 60;
  std::vector<int> intervals;
  /// Whether `note` belongs to the scale.
  bool contains(int note) const;
  /// The scale note `degrees` steps above (or below) `note` (which should be in the scale).
  int step(int note, int degrees) const;
};

Scale majorScale(int root);
Scale minorScale(int root);
Scale dorianScale(int root);
Scale phrygianDominantScale(int root);
Scale majorPentatonic(int root);
Scale minorPentatonic(int root);

} // namespace content::synth
