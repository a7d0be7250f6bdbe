#pragma once
// A piece of music: buses (each a step sequencer with its own effects: room, echo,
// drive, tone, ducking under the kick) mixed and mastered into stereo, with
// helpers that write the usual parts (drum patterns, held chords, bass lines,
// arpeggios, a melody) over a range of bars. Its first bars may be an intro,
// heard once; the bars after it loop. A song is a recipe: SongStream plays it,
// made as it is heard.
#include "content/audio/Harmony.h"
#include "content/audio/LoopEffects.h"
#include "content/audio/StepSequencer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content::synth {

struct BusEffects {
  float gain = 1.0f;
  /// Send to the room, and the room.
  float reverb = 0.0f;
  ReverbSettings room;
  /// Echo level (0 for none) and its timing in steps.
  float delay = 0.0f;
  float delaySteps = 3.0f;
  float delayFeedback = 0.35f;
  /// Saturation (0 for none).
  float drive = 0.0f;
  /// Tone: low-pass (0 for none) and high-pass (0 for none), Hz.
  float lowpassHz = 0.0f;
  float highpassHz = 0.0f;
  /// [0, 1]: how far the bus dips on each kick (the pumping of dance music).
  float duck = 0.0f;
  /// The bus's loudest sample before its drive (as measured: the music test says), so the
  /// drive bends it the same however much of the song has been made.
  float drivePeak = 1.0f;
};

class Song {
public:
  Song(float bpm, int bars, int beatsPerBar = 4, int stepsPerBeat = 4);

  int addBus(std::string name, BusEffects effects = {});
  /// A track on a bus; returns its id.
  int addTrack(int bus, std::string name, Instrument instrument, float gain = 1.0f, float pan = 0.0f);
  void setSwing(float swing);
  /// Steps of this track's notes dip the ducking buses (usually the kick).
  void duckOn(int track);

  /// The first bars, heard once before the rest loops (0: the whole song loops).
  void setIntroBars(int bars);
  /// The mix's loudest sample before mastering (as measured: the music test says), and the
  /// loudest the mastered song should be; the master scales one to the other.
  void setLevels(float mixPeak, float peak = 0.89f);

  int stepsPerBar() const { return beatsPerBar_ * stepsPerBeat_; }
  int steps() const { return bars_ * stepsPerBar(); }
  int introSteps() const { return introBars_ * stepsPerBar(); }
  double seconds() const;
  int sampleRate() const { return SoundBuffer::kDefaultRate; }
  /// The whole song's frames, and the intro's (where the loop starts).
  std::size_t frames() const;
  std::size_t introFrames() const;
  float mixPeak() const { return mixPeak_; }
  float peak() const { return peak_; }
  std::size_t busCount() const { return buses_.size(); }
  const BusEffects& bus(std::size_t b) const { return buses_[b].fx; }

  /// A note of MIDI pitch held `length` steps.
  void note(int track, int step, float midi, float length = 1.0f, float velocity = 1.0f);
  /// Hits from a text as StepSequencer::pattern ('x', 'X' accent, '.' rest, 'o' a
  /// soft ghost), repeated from bar `from` to bar `to` (excluded), at `midi`.
  void hits(int track, std::string_view pattern, int from, int to, float velocity = 0.75f, float midi = 60.0f);
  /// Each chord held for its length, voiced upwards from `low`.
  void chords(int track, const Progression& p, int low, int from, int to, float velocity = 0.7f,
              float lengthFraction = 1.0f);
  /// Chord hits on the steps a pattern marks ('x'), voiced from `low`.
  void stabs(int track, const Progression& p, std::string_view pattern, int low, int from, int to,
             float velocity = 0.75f);
  /// A bass line: per step 'R' the chord's root, 'O' an octave up, '5' the fifth,
  /// '3' the third, '7' the seventh, 'b' the fifth below, '.' a rest, '-' holds the
  /// note before; upper case loud, lower case ('r', 'o') softer. Roots near `low`.
  void bassLine(int track, const Progression& p, std::string_view pattern, int low, int from, int to);
  /// An arpeggio: per step a digit picks the chord's n-th note upwards from `low`
  /// (0 the lowest; past the chord's size it goes up an octave), '.' a rest.
  void arpeggio(int track, const Progression& p, std::string_view pattern, int low, int from, int to,
                float velocity = 0.7f, float length = 1.0f);
  /// A melody on the rhythm ('x' a note, '-' holds, '.' a rest, per step): chord
  /// tones on the beats, steps of the scale between, in [low, high]. Phrases of
  /// `phraseBars` follow the form (for example "AABA"): equal letters share their
  /// contour, so a tune comes back over new chords.
  void melody(int track, const Progression& p, const Scale& s, std::string_view rhythm, int low, int high, int from,
              int to, std::uint64_t seed, std::string_view form = "AABA", int phraseBars = 2, float velocity = 0.8f);

private:
  friend class SongStream;
  struct Bus {
    std::string name;
    BusEffects fx;
    StepSequencer seq;
  };
  struct TrackRef {
    int bus, track;
  };
  float bpm_;
  int bars_, beatsPerBar_, stepsPerBeat_;
  std::vector<Bus> buses_;
  std::vector<TrackRef> tracks_;
  std::vector<int> duckSteps_; // tracks whose notes duck
  std::vector<int> duckAt_;    // the steps they play on
  float swing_ = 0.0f;
  int introBars_ = 0;
  float mixPeak_ = 1.0f, peak_ = 0.89f;
};

} // namespace content::synth
