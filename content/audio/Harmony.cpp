/*
 * Does the semitone arithmetic behind chords, progressions and scales. Notes are compared across
 * octaves through a modulo that stays within 0 to 11 for negative differences too, so notes below
 * a root work like those above it.
 */
#include "content/audio/Harmony.h"

#include <algorithm>
#include <cstdlib>

namespace content::synth {
namespace {
int wrapInto(int note, int low) {
  while (note < low) note += 12;
  while (note >= low + 12) note -= 12;
  return note;
}
int mod12(int x) { return ((x % 12) + 12) % 12; }
} // namespace

std::vector<int> Chord::voiced(int low) const {
  std::vector<int> notes;
  // With low at 64, a C major triad on 60 becomes 64, 67, 72: only the root has to move.
  for (int i : intervals) notes.push_back(wrapInto(root + i, low));
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

int Chord::nearestTone(int note) const {
  int best = note, distance = 99;
  for (int i : intervals)
    for (int octave = -2; octave <= 2; ++octave) {
      // The subtraction finds this tone at or just below the note, and the octaves then offer
      // those above. For 66 against C major, 67 wins over 64; a tie keeps the tone found first.
      int candidate = note - mod12(note - (root + i)) + 12 * octave;
      if (std::abs(candidate - note) < distance) {
        distance = std::abs(candidate - note);
        best = candidate;
      }
    }
  return best;
}

Chord chord(int root, std::string_view q) {
  if (q == "min") return {root, {0, 3, 7}};
  if (q == "7") return {root, {0, 4, 7, 10}};
  if (q == "maj7") return {root, {0, 4, 7, 11}};
  if (q == "min7") return {root, {0, 3, 7, 10}};
  if (q == "sus2") return {root, {0, 2, 7}};
  if (q == "sus4") return {root, {0, 5, 7}};
  if (q == "5") return {root, {0, 7}};
  if (q == "dim") return {root, {0, 3, 6}};
  if (q == "add9") return {root, {0, 4, 7, 14}};
  if (q == "min9") return {root, {0, 3, 7, 10, 14}};
  if (q == "maj9") return {root, {0, 4, 7, 11, 14}};
  return {root, {0, 4, 7}};
}

const Chord& Progression::at(int step) const {
  static const Chord none{60, {0, 4, 7}};
  if (chords.empty()) return none;
  // With 16 steps per chord, steps 0 to 15 give the first chord and 16 to 31 the second. Negative
  // steps count as 0.
  auto i = static_cast<std::size_t>(std::max(0, step) / std::max(1, stepsPerChord)) % chords.size();
  return chords[i];
}

bool Scale::contains(int note) const {
  int d = mod12(note - root);
  return std::find(intervals.begin(), intervals.end(), d) != intervals.end();
}

int Scale::step(int note, int degrees) const {
  // An empty scale contains no note, so the walk below would never end.
  if (intervals.empty()) return note;
  int n = note;
  int dir = degrees >= 0 ? 1 : -1;
  // Moves by semitones but counts only scale notes: two degrees up from 60 in C major passes 61,
  // 62 and 63 and returns 64.
  for (int moved = 0; moved != degrees;) {
    n += dir;
    if (contains(n)) moved += dir;
  }
  return n;
}

Scale majorScale(int root) { return {root, {0, 2, 4, 5, 7, 9, 11}}; }
Scale minorScale(int root) { return {root, {0, 2, 3, 5, 7, 8, 10}}; }
Scale dorianScale(int root) { return {root, {0, 2, 3, 5, 7, 9, 10}}; }
Scale phrygianDominantScale(int root) { return {root, {0, 1, 4, 5, 7, 8, 10}}; }
Scale majorPentatonic(int root) { return {root, {0, 2, 4, 7, 9}}; }
Scale minorPentatonic(int root) { return {root, {0, 3, 5, 7, 10}}; }

} // namespace content::synth
