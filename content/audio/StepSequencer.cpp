/*
 * Turns tracks of step events into one stereo loop. Tracks are added first, as note() and
 * pattern() refer to them by index; render() then has each instrument play its events and mixes
 * the results at their frames, wrapping tails round the end. Tempo, step count and rate are fixed
 * at construction, while swing is applied when frames are worked out, so it can be set before or
 * after the notes.
 */
#include "content/audio/StepSequencer.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

// The lower limits keep stepSeconds() free of division by zero and the loop at least one step
// long.
StepSequencer::StepSequencer(float bpm, int steps, int stepsPerBeat, int sampleRate)
    : bpm_(std::clamp(bpm, 20.0f, 400.0f)), steps_(std::max(1, steps)), stepsPerBeat_(std::max(1, stepsPerBeat)),
      rate_(sampleRate) {}

int StepSequencer::addTrack(std::string name, Instrument instrument, float gain, float pan) {
  tracks_.push_back({std::move(name), std::move(instrument), gain, pan, {}});
  return static_cast<int>(tracks_.size()) - 1;
}

void StepSequencer::note(int track, int step, float pitch, float length, float velocity) {
  VELORA_ASSERT(track >= 0 && track < static_cast<int>(tracks_.size()), "no such track");
  if (step < 0 || step >= steps_) return;
  tracks_[static_cast<std::size_t>(track)].events.push_back({step, pitch, std::max(0.0f, length), velocity});
}

void StepSequencer::pattern(int track, std::string_view text, float velocity) {
  if (text.empty()) return;
  for (int s = 0; s < steps_; ++s) {
    // The text restarts whenever it runs out, and is cut off where the loop ends if its length
    // doesn't divide the step count.
    char c = text[static_cast<std::size_t>(s) % text.size()];
    if (c == 'x') note(track, s, 60.0f, 1.0f, velocity);
    else if (c == 'X') note(track, s, 60.0f, 1.0f, 1.0f);
  }
}

std::size_t StepSequencer::stepFrame(int step) const {
  // Rounds from the loop's start rather than adding up rounded steps, so errors don't build up. At
  // 130 bpm, 4 steps a beat and 44100 Hz a step is about 5088.46 frames: step 16 falls on 81415,
  // not 16 * 5088 = 81408.
  return static_cast<std::size_t>(std::llround(step * stepSeconds() * rate_));
}

std::size_t StepSequencer::noteFrame(int step) const {
  // Only odd steps, counted from 0, are late: with swing 0.5, step 1 sounds at 1.5 steps.
  if (step % 2 == 0 || swing_ <= 0.0f) return stepFrame(step);
  return static_cast<std::size_t>(std::llround((step + swing_) * stepSeconds() * rate_));
}

void StepSequencer::setSwing(float swing) {
  // A NaN would pass through the clamp, so a value that isn't finite leaves the earlier swing in
  // place.
  if (std::isfinite(swing)) swing_ = std::clamp(swing, 0.0f, 0.5f);
}

std::size_t StepSequencer::loopFrames() const { return stepFrame(steps_); }

NoteEvent StepSequencer::noteEvent(const Event& e) const {
  return {midiToHz(e.note), e.velocity, e.length * stepSeconds(), rate_};
}

SoundBuffer StepSequencer::render() const {
  SoundBuffer loop(loopFrames(), 2, rate_);
  struct Rendered {
    float note, length, velocity;
    SoundBuffer sound;
  };
  for (const Track& t : tracks_) {
    if (!t.instrument) continue;
    // A drum part repeats the same few hits: each is rendered once per track.
    std::vector<Rendered> done;
    for (const Event& e : t.events) {
      auto same = std::find_if(done.begin(), done.end(), [&](const Rendered& r) {
        return r.note == e.note && r.length == e.length && r.velocity == e.velocity;
      });
      if (same == done.end()) {
        done.push_back({e.note, e.length, e.velocity, t.instrument(noteEvent(e))});
        // push_back may move the vector's storage, so the iterator is taken afresh.
        same = done.end() - 1;
      }
      loop.mix(same->sound, noteFrame(e.step), t.gain, t.pan, true);
    }
  }
  return loop;
}

} // namespace content::synth
