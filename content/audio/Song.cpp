/*
 * Turns patterns, chords and seeds into single notes stored in the step sequencer of each bus. The
 * part writers all end in note, which maps a song-wide track id to its bus and records the steps
 * that trigger ducking. They take ranges in bars, convert them to steps and clip them to the song,
 * and repeat their pattern from the start of the range. Buses must exist before their tracks, and
 * tracks before their notes.
 */
#include "content/audio/Song.h"

#include "engine/core/Assert.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace content::synth {
namespace {

/// The length of a note at `i` in a pattern: itself and the '-' after it.
float heldLength(std::string_view p, std::size_t i, std::size_t limit) {
  // p repeats, so a hold can run over its end: in "--x-" the note at 2 lasts 4 steps. limit uses
  // the same unwrapped count as i and stops the hold at the range's end.
  float length = 1.0f;
  for (std::size_t k = i + 1; k < limit && p[k % p.size()] == '-'; ++k) length += 1.0f;
  return length;
}

int mod12(int x) { return ((x % 12) + 12) % 12; }

/// A draw in [0, 1).
double draw(std::uint64_t& state) { return static_cast<double>(engine::splitMix64(state) >> 11) / 9007199254740992.0; }

} // namespace

Song::Song(float bpm, int bars, int beatsPerBar, int stepsPerBeat)
    : bpm_(bpm), bars_(std::max(1, bars)), beatsPerBar_(std::max(1, beatsPerBar)), stepsPerBeat_(std::max(1, stepsPerBeat)) {}

double Song::seconds() const { return steps() * 60.0 / bpm_ / stepsPerBeat_; }

// At least one bar is left to loop, so a one-bar song has no intro.
void Song::setIntroBars(int bars) { introBars_ = std::clamp(bars, 0, bars_ - 1); }

// Zero, negative, NaN and infinite values leave the old level in place; mixPeak_ is later a
// divisor.
void Song::setLevels(float mixPeak, float peak) {
  if (mixPeak > 0.0f && std::isfinite(mixPeak)) mixPeak_ = mixPeak;
  if (peak > 0.0f && std::isfinite(peak)) peak_ = std::min(peak, 1.0f);
}

std::size_t Song::frames() const { return StepSequencer(bpm_, steps(), stepsPerBeat_).loopFrames(); }

std::size_t Song::introFrames() const { return StepSequencer(bpm_, steps(), stepsPerBeat_).stepFrame(introSteps()); }

int Song::addBus(std::string name, BusEffects effects) {
  buses_.push_back({std::move(name), effects, StepSequencer(bpm_, steps(), stepsPerBeat_)});
  // A bus added after setSwing takes the swing already set; setSwing itself updates the buses that
  // exist.
  buses_.back().seq.setSwing(swing_);
  return static_cast<int>(buses_.size()) - 1;
}

int Song::addTrack(int bus, std::string name, Instrument instrument, float gain, float pan) {
  VELORA_ASSERT(bus >= 0 && bus < static_cast<int>(buses_.size()), "no such bus");
  int t = buses_[static_cast<std::size_t>(bus)].seq.addTrack(std::move(name), std::move(instrument), gain, pan);
  // Two numberings meet here: t counts within the bus's sequencer, the returned id across the
  // song. With three tracks on bus 0, the first track of bus 1 gets id 3.
  tracks_.push_back({bus, t});
  return static_cast<int>(tracks_.size()) - 1;
}

void Song::setSwing(float swing) {
  swing_ = swing;
  for (Bus& b : buses_) b.seq.setSwing(swing);
}

// note checks this list as each note is written, so call this before writing the track's part;
// earlier notes do not duck.
void Song::duckOn(int track) {
  VELORA_ASSERT(track >= 0 && track < static_cast<int>(tracks_.size()), "no such track");
  duckSteps_.push_back(track);
}

void Song::note(int track, int step, float midi, float length, float velocity) {
  VELORA_ASSERT(track >= 0 && track < static_cast<int>(tracks_.size()), "no such track");
  const TrackRef& r = tracks_[static_cast<std::size_t>(track)];
  buses_[static_cast<std::size_t>(r.bus)].seq.note(r.track, step, midi, length, velocity);
  if (std::find(duckSteps_.begin(), duckSteps_.end(), track) != duckSteps_.end()) duckAt_.push_back(step);
}

void Song::hits(int track, std::string_view p, int from, int to, float velocity, float midi) {
  if (p.empty()) return;
  // Bars become steps, b excluded. With 16 steps a bar, from = 2 and to = 4 give steps 32 to 63,
  // and step 32 reads the pattern's first character.
  const int a = std::max(0, from * stepsPerBar()), b = std::min(steps(), to * stepsPerBar());
  for (int s = a; s < b; ++s) {
    char c = p[static_cast<std::size_t>(s - a) % p.size()];
    if (c == 'x') note(track, s, midi, 1.0f, velocity);
    else if (c == 'X') note(track, s, midi, 1.0f, 1.0f);
    else if (c == 'o') note(track, s, midi, 1.0f, velocity * 0.45f);
  }
}

void Song::chords(int track, const Progression& p, int low, int from, int to, float velocity, float lengthFraction) {
  const int a = std::max(0, from * stepsPerBar()), b = std::min(steps(), to * stepsPerBar());
  const int span = std::max(1, p.stepsPerChord);
  for (int s = a; s < b; s += span) {
    // The last chord is cut at the range's end: with span 16 and 24 steps to fill, the second
    // lasts 8 steps before lengthFraction is applied.
    float length = static_cast<float>(std::min(span, b - s)) * lengthFraction;
    for (int n : p.at(s).voiced(low)) note(track, s, static_cast<float>(n), length, velocity);
  }
}

void Song::stabs(int track, const Progression& p, std::string_view pattern, int low, int from, int to, float velocity) {
  if (pattern.empty()) return;
  const int a = std::max(0, from * stepsPerBar()), b = std::min(steps(), to * stepsPerBar());
  for (int s = a; s < b; ++s) {
    const std::size_t i = static_cast<std::size_t>(s - a);
    char c = pattern[i % pattern.size()];
    if (c != 'x' && c != 'X') continue;
    float length = heldLength(pattern, i, static_cast<std::size_t>(b - a));
    for (int n : p.at(s).voiced(low)) note(track, s, static_cast<float>(n), length, c == 'X' ? 1.0f : velocity);
  }
}

void Song::bassLine(int track, const Progression& p, std::string_view pattern, int low, int from, int to) {
  if (pattern.empty()) return;
  const int a = std::max(0, from * stepsPerBar()), b = std::min(steps(), to * stepsPerBar());
  for (int s = a; s < b; ++s) {
    const std::size_t i = static_cast<std::size_t>(s - a);
    const char c = pattern[i % pattern.size()];
    if (c == '.' || c == '-') continue;
    const Chord& ch = p.at(s);
    // The lowest pitch at or above low that shares the chord root's pitch class: low = 28 and root
    // = 60 give 28 + 8 = 36.
    const int root = low + mod12(ch.root - low);
    auto has = [&](int interval) { return std::find(ch.intervals.begin(), ch.intervals.end(), interval) != ch.intervals.end(); };
    int n = root;
    switch (c) {
      case 'O': case 'o': n = root + 12; break;
      case '5': n = root + 7; break;
      // The third and seventh follow the chord: a minor third if it holds interval 3, otherwise a
      // major one; a major seventh if it holds 11, otherwise a minor one.
      case '3': n = root + (has(3) ? 3 : 4); break;
      case '7': n = root + (has(11) ? 11 : 10); break;
      case 'b': n = root - 5; break;
      default: break;
    }
    const bool soft = c == 'r' || c == 'o';
    note(track, s, static_cast<float>(n), heldLength(pattern, i, static_cast<std::size_t>(b - a)), soft ? 0.6f : 0.95f);
  }
}

void Song::arpeggio(int track, const Progression& p, std::string_view pattern, int low, int from, int to, float velocity,
                    float length) {
  if (pattern.empty()) return;
  const int a = std::max(0, from * stepsPerBar()), b = std::min(steps(), to * stepsPerBar());
  for (int s = a; s < b; ++s) {
    const char c = pattern[static_cast<std::size_t>(s - a) % pattern.size()];
    if (c < '0' || c > '9') continue;
    const std::vector<int> notes = p.at(s).voiced(low);
    const auto d = static_cast<std::size_t>(c - '0');
    // With a three-note chord, digit 4 gives note 1 an octave up and digit 7 the same note two
    // octaves up. The voicing must not be empty, since its size is the divisor.
    const int n = notes[d % notes.size()] + 12 * static_cast<int>(d / notes.size());
    // Off-beat notes a little softer: the arpeggio breathes with the beat.
    const float v = (s % stepsPerBeat_ == 0) ? velocity : velocity * 0.8f;
    note(track, s, static_cast<float>(n), length, v);
  }
}

void Song::melody(int track, const Progression& p, const Scale& scale, std::string_view rhythm, int low, int high, int from,
                  int to, std::uint64_t seed, std::string_view form, int phraseBars, float velocity) {
  if (rhythm.empty() || form.empty()) return;
  const int a = std::max(0, from * stepsPerBar()), b = std::min(steps(), to * stepsPerBar());
  const int phraseSteps = std::max(1, phraseBars) * stepsPerBar();
  int previous = p.at(a).nearestTone((low + high) / 2);
  std::uint64_t state = seed;
  for (int s = a; s < b; ++s) {
    const int offset = s - a;
    if (offset % phraseSteps == 0) {
      // A phrase starts: its letter fixes the contour, so an "A" returns as it was.
      char letter = form[static_cast<std::size_t>(offset / phraseSteps) % form.size()];
      // Restarting the draws from seed and letter gives equal letters the same random sequence,
      // whatever was played in between.
      state = seed * 131 + static_cast<std::uint64_t>(letter);
      previous = p.at(s).nearestTone((low + high) / 2 + static_cast<int>(draw(state) * 6.0) - 3);
    }
    const std::size_t i = static_cast<std::size_t>(offset) % rhythm.size();
    if (rhythm[i] != 'x') continue;
    // One draw per note, on or off the beat, so phrases with the same letter and rhythm stay
    // matched draw for draw.
    const double r = draw(state);
    int n;
    if (s % stepsPerBeat_ == 0) {
      // On the beat: a leap of up to a few scale steps, landing on a chord tone.
      int move = static_cast<int>(std::floor(r * 7.0)) - 3;
      // move runs from -3 to 3. A previous note outside the scale, as a chord tone can be, is
      // first raised a semitone so the step starts from one nearer the scale.
      n = p.at(s).nearestTone(scale.step(scale.contains(previous) ? previous : previous + 1, move));
    } else {
      int move = r < 0.5 ? (r < 0.25 ? -1 : 1) : (r < 0.75 ? -2 : 2);
      n = scale.step(scale.contains(previous) ? previous : previous + 1, move);
    }
    while (n > high) n = scale.step(n, -3);
    while (n < low) n = scale.step(n, 3);
    // i is wrapped to the rhythm but the range's end is not, so the limit is rebased: s = 60, b =
    // 64 and i = 12 give 16, at most 4 steps.
    const float length = heldLength(rhythm, i, static_cast<std::size_t>(b - s) + i);
    // With 4 steps a beat, steps 0, 8, 16 and so on get full velocity.
    const float accent = (s % (2 * stepsPerBeat_) == 0) ? 1.0f : 0.85f;
    note(track, s, static_cast<float>(n), length, velocity * accent);
    previous = n;
  }
}

} // namespace content::synth
