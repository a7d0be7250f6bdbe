/*
 * Makes the short sound for each interface event from a small score of notes. make() picks the
 * score, and compose() renders its parts with the instrument voices and mixes them into one mono
 * buffer. interfaceSound() then finishes every sound the same way: it cuts what runs too long,
 * dulls the top, sets the peak and fades the end. That order matters, since filtering changes both
 * the peak and the last samples.
 */
#include "content/audio/InterfaceSounds.h"

#include "content/audio/Filter.h"
#include "content/audio/Instruments.h"
#include "content/audio/MusicVoices.h"

#include <algorithm>
#include <initializer_list>

namespace content::synth {
namespace {

using velora::UISound;

// One note of a score: which voice plays it, when and how loud.
struct Part {
  SoundBuffer (*voice)(const NoteEvent&);
  float midi;
  double at;      /// s from the start
  double seconds; /// held
  // Sets only the balance between parts, because interfaceSound normalises the finished mix: the
  // gain of a sound with a single part has no effect on its final level.
  float gain;
};

// Renders all parts before mixing, because a voice may ring past its held time and the buffer must
// reach the latest end. `rendered` keeps the order of `parts`, which the second loop relies on.
SoundBuffer compose(int rate, std::initializer_list<Part> parts) {
  double end = 0.0;
  std::vector<SoundBuffer> rendered;
  for (const Part& p : parts) {
    rendered.push_back(p.voice(NoteEvent{midiToHz(p.midi), 1.0f, p.seconds, rate}));
    end = std::max(end, p.at + rendered.back().seconds());
  }
  SoundBuffer out = SoundBuffer::ofSeconds(end + 0.01, 1, rate);
  std::size_t i = 0;
  for (const Part& p : parts) out.mix(rendered[i++], static_cast<std::size_t>(p.at * rate), p.gain);
  return out;
}

// Gives whoosh the one-argument signature that Part::voice needs. Whoosh ignores pitch, so the
// note number given to a swish is only a filler.
SoundBuffer swish(const NoteEvent& e) { return instruments::whoosh(e, 5); }

/// Takes the bright edge off: small speakers make anything above this harsh.
void soften(SoundBuffer& s, float hz) {
  // Two filters in series cut twice as steeply as one; each needs its own state.
  Filter low(FilterMode::lowpass, s.sampleRate()), low2(FilterMode::lowpass, s.sampleRate());
  low.setCutoff(hz);
  low2.setCutoff(hz);
  for (float& x : s.samples()) x = low2.process(low.process(x));
}

SoundBuffer make(UISound sound, int rate) {
  using namespace voices;
  switch (sound) {
    case UISound::carSelectionSwitch:
      return compose(rate, {{swish, 60, 0.0, 0.22, 0.5f}, {mallet, 88, 0.02, 0.05, 0.5f}});
    case UISound::carColorChange:
      return compose(rate, {{shaker, 60, 0.0, 0.16, 0.5f}, {bell, 91, 0.03, 0.1, 0.35f}, {bell, 96, 0.09, 0.1, 0.25f}});
    case UISound::purchase:
      return compose(rate, {{bell, 83, 0.0, 0.1, 0.55f}, {bell, 88, 0.08, 0.3, 0.6f}, {mallet, 95, 0.16, 0.1, 0.3f}});
    case UISound::failedPurchase:
      return compose(rate, {{lead, 57, 0.0, 0.1, 0.45f}, {lead, 53, 0.14, 0.2, 0.45f}});
    case UISound::stageStart:
      return compose(rate, {{swish, 60, 0.0, 0.5, 0.45f},
                            {mallet, 72, 0.0, 0.08, 0.45f},
                            {mallet, 76, 0.07, 0.08, 0.45f},
                            {mallet, 79, 0.14, 0.08, 0.45f},
                            {bell, 84, 0.21, 0.4, 0.5f}});
    case UISound::sceneChange: return compose(rate, {{swish, 60, 0.0, 0.45, 0.8f}});
    case UISound::settingsChange: return compose(rate, {{rim, 60, 0.0, 0.03, 0.4f}, {mallet, 84, 0.0, 0.03, 0.3f}});
    case UISound::newHighScore:
      return compose(rate, {{brass, 72, 0.0, 0.1, 0.4f},
                            {brass, 76, 0.12, 0.1, 0.4f},
                            {brass, 79, 0.24, 0.1, 0.4f},
                            {brass, 84, 0.36, 0.5, 0.45f},
                            {bell, 96, 0.36, 0.5, 0.25f}});
    case UISound::coinAdComplete:
      return compose(rate, {{bell, 86, 0.0, 0.1, 0.35f},
                            {bell, 90, 0.06, 0.1, 0.35f},
                            {bell, 93, 0.12, 0.1, 0.35f},
                            {bell, 98, 0.18, 0.1, 0.35f},
                            {bell, 95, 0.26, 0.1, 0.3f},
                            {bell, 98, 0.34, 0.3, 0.35f}});
    case UISound::gameOver:
      return compose(rate, {{electricPiano, 76, 0.0, 0.25, 0.5f},
                            {electricPiano, 72, 0.22, 0.25, 0.5f},
                            {electricPiano, 69, 0.44, 0.6, 0.55f},
                            {electricPiano, 57, 0.44, 0.6, 0.4f}});
    // Falls seven semitones; resume plays the same two notes in the opposite order.
    case UISound::pause: return compose(rate, {{mallet, 79, 0.0, 0.06, 0.5f}, {mallet, 72, 0.09, 0.1, 0.5f}});
    case UISound::resume: return compose(rate, {{mallet, 72, 0.0, 0.06, 0.5f}, {mallet, 79, 0.09, 0.1, 0.5f}});
  }
  // Reached only by a value that matches no case: a short silence instead of an undefined return.
  return SoundBuffer::ofSeconds(0.05, 1, rate);
}

} // namespace

SoundBuffer interfaceSound(UISound sound, int rate) {
  SoundBuffer s = make(sound, rate);
  // Bells ring on for seconds; an interface sound is over in well under two.
  constexpr double kLongest = kInterfaceSoundSeconds;
  // Shorter sounds keep their own length. A cut one fades from 1.0 s to 1.4 s, so the ringing does
  // not stop dead.
  if (s.seconds() > kLongest) {
    SoundBuffer cut = SoundBuffer::ofSeconds(kLongest, 1, rate);
    std::copy_n(s.samples().begin(), cut.samples().size(), cut.samples().begin());
    cut.fadeOut(0.4);
    s = std::move(cut);
  }
  soften(s, 7000.0f);
  // A settings change peaks at two thirds of the level of the others.
  s.normalize(sound == UISound::settingsChange ? 0.5f : 0.75f);
  s.fadeOut(0.01);
  return s;
}

} // namespace content::synth
