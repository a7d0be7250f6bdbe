/*
 * Renders single notes of drums and synths. Each voice sets up its own oscillators, noise, filters
 * and envelopes, then hands renderNote a length and a function that gives one sample at a time.
 * That function advances the voice's state on every call, so samples must be asked for once each
 * and in order. Envelopes are started before rendering; the held voices (bass and pad) also
 * release theirs partway through. Noise seeds are fixed or passed in, and no state is kept between
 * notes.
 */
#include "content/audio/Instruments.h"

#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/NoteRendering.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::synth::instruments {

// The note's length is ignored: the thump takes 0.45 s, just past its 0.42 s decay. The tanh
// rounds off the body only, and the click is added after it so that it stays sharp.
SoundBuffer kick(const NoteEvent& e) {
  Oscillator body(Waveform::sine, e.sampleRate);
  Envelope amp = Envelope::percussive(0.001f, 0.42f, e.sampleRate);
  Envelope click = Envelope::percussive(0.0005f, 0.012f, e.sampleRate);
  Noise noise(3);
  Filter clickTone(FilterMode::bandpass, e.sampleRate);
  clickTone.setCutoff(3500.0f);
  amp.noteOn();
  click.noteOn();
  return renderNote(e, 0.45, [&](std::size_t, double t) {
    // At 50 Hz the pitch starts at 150 Hz, is near 87 Hz after 30 ms and settles towards 50 Hz.
    body.setFrequency(e.hz * (1.0f + 2.0f * static_cast<float>(std::exp(-t / 0.03))));
    float s = body.next() * amp.next();
    return std::tanh(1.6f * s) * 0.95f + clickTone.process(noise.next()) * click.next() * 0.4f;
  });
}

// Neither the note's pitch nor its length matters here: the body stays at 190 Hz and the hit at
// 0.26 s.
SoundBuffer snare(const NoteEvent& e) {
  Oscillator body(Waveform::triangle, e.sampleRate);
  body.setFrequency(190.0f);
  Envelope tone = Envelope::percussive(0.001f, 0.09f, e.sampleRate);
  Envelope hiss = Envelope::percussive(0.001f, 0.2f, e.sampleRate);
  Noise noise(11);
  Filter band(FilterMode::bandpass, e.sampleRate);
  band.setCutoff(2200.0f);
  band.setResonance(0.9f);
  Filter air(FilterMode::highpass, e.sampleRate);
  air.setCutoff(900.0f);
  tone.noteOn();
  hiss.noteOn();
  return renderNote(e, 0.26, [&](std::size_t, double) {
    // One noise sample feeds both filters; calling next() for each would give them unrelated
    // noise.
    float n = noise.next();
    return 0.55f * body.next() * tone.next() + (1.1f * band.process(n) + 0.35f * air.process(n)) * hiss.next();
  });
}

SoundBuffer hiHat(const NoteEvent& e) {
  // A 0.1 s note decays over 0.06 s; notes under 0.05 s get 0.03 s, and those over 1 s get 0.6 s.
  float decay = static_cast<float>(std::clamp(e.seconds * 0.6, 0.03, 0.6));
  Envelope amp = Envelope::percussive(0.0005f, decay, e.sampleRate);
  Noise noise(23);
  Filter high(FilterMode::highpass, e.sampleRate);
  high.setCutoff(7500.0f);
  high.setResonance(0.8f);
  amp.noteOn();
  return renderNote(e, decay + 0.01, [&](std::size_t, double) { return 0.7f * high.process(noise.next()) * amp.next(); });
}

SoundBuffer bass(const NoteEvent& e) {
  Oscillator a(Waveform::saw, e.sampleRate), b(Waveform::saw, e.sampleRate), sub(Waveform::sine, e.sampleRate);
  // One saw is tuned up and the other down by the same ratio, about 7 cents, so the pair beats
  // slowly while the pitch stays centred.
  a.setFrequency(e.hz * 1.004f);
  b.setFrequency(e.hz / 1.004f);
  b.setPhase(0.37);
  sub.setFrequency(e.hz * 0.5f);
  Envelope amp(0.004f, 0.25f, 0.75f, 0.08f, e.sampleRate);
  Envelope open = Envelope::percussive(0.002f, 0.18f, e.sampleRate);
  Filter low(FilterMode::lowpass, e.sampleRate);
  low.setResonance(1.8f);
  amp.noteOn();
  open.noteOn();
  const auto held = static_cast<std::size_t>(e.seconds * e.sampleRate);
  // The extra 0.1 s leaves room for the 0.08 s release that starts at `held`; a shorter tail would
  // cut the note off with a click.
  return renderNote(e, e.seconds + 0.1, [&](std::size_t i, double) {
    if (i == held) amp.noteOff();
    // A harder note is brighter as well: with the envelope at 1, the cutoff is 1620 Hz at velocity
    // 1 and 920 Hz at 0.5.
    low.setCutoff(220.0f + 1400.0f * open.next() * e.velocity);
    float s = low.process(0.45f * (a.next() + b.next())) + 0.5f * sub.next();
    return 0.9f * std::tanh(1.3f * s) * amp.next();
  });
}

SoundBuffer pluck(const NoteEvent& e) {
  Oscillator a(Waveform::saw, e.sampleRate), b(Waveform::square, e.sampleRate);
  a.setFrequency(e.hz);
  b.setFrequency(e.hz * 2.0f);
  Envelope amp = Envelope::percussive(0.002f, std::max(0.25f, static_cast<float>(e.seconds) * 2.0f), e.sampleRate);
  Envelope tone = Envelope::percussive(0.001f, 0.2f, e.sampleRate);
  Filter low(FilterMode::lowpass, e.sampleRate);
  low.setResonance(2.0f);
  amp.noteOn();
  tone.noteOn();
  // Follows the decay above with 0.02 s to spare: a 0.1 s note decays over 0.25 s in 0.27 s, a 0.5
  // s note over 1 s in 1.02 s. Change the two together.
  double length = std::max(0.27, e.seconds * 2.0 + 0.02);
  return renderNote(e, length, [&](std::size_t, double) {
    low.setCutoff(500.0f + 5000.0f * tone.next());
    return 0.8f * low.process(0.6f * a.next() + 0.3f * b.next()) * amp.next();
  });
}

SoundBuffer pad(const NoteEvent& e) {
  Oscillator o[3] = {Oscillator(Waveform::saw, e.sampleRate), Oscillator(Waveform::saw, e.sampleRate),
                     Oscillator(Waveform::triangle, e.sampleRate)};
  // The third oscillator, the triangle, sounds an octave below the note.
  const float detune[3] = {1.006f, 0.994f, 0.5f};
  for (int k = 0; k < 3; ++k) {
    o[k].setFrequency(e.hz * detune[k]);
    o[k].setPhase(0.31 * k);
  }
  Envelope amp(0.45f, 0.6f, 0.8f, 0.9f, e.sampleRate);
  Filter low(FilterMode::lowpass, e.sampleRate);
  low.setCutoff(1400.0f);
  amp.noteOn();
  const auto held = static_cast<std::size_t>(e.seconds * e.sampleRate);
  // Leaves 0.95 s after the note is let go for the 0.9 s release.
  return renderNote(e, e.seconds + 0.95, [&](std::size_t i, double) {
    if (i == held) amp.noteOff();
    return 0.55f * low.process(0.4f * (o[0].next() + o[1].next()) + 0.5f * o[2].next()) * amp.next();
  });
}

SoundBuffer blip(const NoteEvent& e) {
  Oscillator tone(Waveform::triangle, e.sampleRate);
  Envelope amp = Envelope::percussive(0.002f, 0.12f, e.sampleRate);
  amp.noteOn();
  return renderNote(e, 0.14, [&](std::size_t, double t) {
    // Climbs to 1.5 times the note's pitch, a fifth up, within 40 ms and then holds: 600 Hz ends
    // at 900 Hz.
    tone.setFrequency(e.hz * (1.0f + 0.5f * static_cast<float>(std::min(1.0, t / 0.04))));
    return 0.8f * tone.next() * amp.next();
  });
}

SoundBuffer whoosh(const NoteEvent& e, std::uint64_t seed) {
  Noise noise(seed, NoiseColor::pink);
  Filter band(FilterMode::bandpass, e.sampleRate);
  band.setResonance(1.5f);
  // The sweep below divides by this same length, so it closes exactly as the buffer ends; the
  // floor also keeps a zero-length note from dividing by zero.
  const double length = std::max(0.2, e.seconds);
  return renderNote(e, length, [&](std::size_t, double t) {
    float x = static_cast<float>(t / length);
    float rise = std::sin(std::numbers::pi_v<float> * x); // up and back, silent at both ends
    band.setCutoff(300.0f + 2500.0f * rise);
    return 1.6f * band.process(noise.next()) * rise;
  });
}

} // namespace content::synth::instruments
