#pragma once
// A step sequencer: tracks of steps at a tempo, each track played by an
// instrument (a function that renders one note). The loop it renders is exactly
// the pattern's length, and a note ringing past the end carries on at the start,
// as it would while the loop repeats: the loop point has no step.
#include "content/audio/SoundBuffer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace content::synth {

/// One note to render.
struct NoteEvent {
  float hz = 440.0f;
  float velocity = 1.0f; /// [0, 1]
  double seconds = 0.1;  /// held for; the instrument's release comes after
  int sampleRate = SoundBuffer::kDefaultRate;
};

/// Renders a note (mono); the sound may run on past `seconds` (its release).
using Instrument = std::function<SoundBuffer(const NoteEvent&)>;

class StepSequencer {
public:
  /// `steps` in the loop, `stepsPerBeat` of them per beat (4: sixteenth notes).
  StepSequencer(float bpm, int steps, int stepsPerBeat = 4, int sampleRate = SoundBuffer::kDefaultRate);

  /// A track and its index; gain times each note, pan in [-1, 1].
  int addTrack(std::string name, Instrument instrument, float gain = 1.0f, float pan = 0.0f);
  /// A note of MIDI pitch `note`, held for `length` steps. Steps outside the loop are ignored.
  void note(int track, int step, float note, float length = 1.0f, float velocity = 1.0f);
  /// Hits from a text, one character a step: 'x' a hit, 'X' an accent, '.' a rest,
  /// repeated to fill the loop ("x...x..." for a four-step pulse). The pitch is MIDI 60.
  void pattern(int track, std::string_view steps, float velocity = 0.75f);

  /// Delays every second step by this fraction of a step ([0, 0.5]; 0 is straight,
  /// about 0.17 a light shuffle, 0.33 a triplet swing).
  void setSwing(float swing);
  double stepSeconds() const { return 60.0 / bpm_ / stepsPerBeat_; }
  /// The loop's length in frames.
  std::size_t loopFrames() const;
  /// Frame at which a step begins (on the grid, without swing).
  std::size_t stepFrame(int step) const;
  /// Frame at which a note on a step sounds (swing included).
  std::size_t noteFrame(int step) const;
  int steps() const { return steps_; }
  int sampleRate() const { return rate_; }
  /// The loop, stereo. Notes alike (same track, pitch, length and velocity) are
  /// rendered once.
  SoundBuffer render() const;

  /// What a track's notes are: a note of MIDI pitch `note` on `step`, held `length` steps.
  struct Event {
    int step;
    float note, length, velocity;
  };
  int trackCount() const { return static_cast<int>(tracks_.size()); }
  const Instrument& instrument(int track) const { return tracks_[static_cast<std::size_t>(track)].instrument; }
  float gain(int track) const { return tracks_[static_cast<std::size_t>(track)].gain; }
  float pan(int track) const { return tracks_[static_cast<std::size_t>(track)].pan; }
  const std::vector<Event>& events(int track) const { return tracks_[static_cast<std::size_t>(track)].events; }
  /// The note as its instrument is asked for it.
  NoteEvent noteEvent(const Event& e) const;

private:
  struct Track {
    std::string name;
    Instrument instrument;
    float gain, pan;
    std::vector<Event> events;
  };
  float bpm_;
  int steps_, stepsPerBeat_, rate_;
  float swing_ = 0.0f;
  std::vector<Track> tracks_;
};

} // namespace content::synth
