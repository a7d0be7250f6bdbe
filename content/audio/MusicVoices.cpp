/*
 * Renders single notes, one function per instrument, from sine tables, oscillators, noise, filters
 * and envelopes. Each voice sets up its parts and hands renderNote a lambda that makes one sample
 * from the frame index or the time in seconds. Phases, filter memory and envelopes live in the
 * captured state, so the lambdas count on frames coming once each and in order. Held voices call
 * noteOff() at the frame where the note ends and ask for extra time to fade; struck ones work out
 * their decay from the time. Noise seeds are fixed, so the same note gives the same sound.
 */
#include "content/audio/MusicVoices.h"

#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/NoteRendering.h"
#include "content/audio/Noise.h"
#include "content/audio/Oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace content::synth::voices {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// sin(2π × cycles) from a table: FM voices need a few sines a sample.
float sine(double cycles) {
  constexpr int kSize = 4096;
  // Built once, on the first call; initialising a local static is thread-safe, so notes may be
  // rendered on several threads. The extra last entry lets the interpolation read i + 1 from slot
  // 4095.
  static const std::array<float, kSize + 1> table = [] {
    std::array<float, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    return t;
  }();
  // floor, not truncation, because modulation can push the phase below zero: -0.25 becomes 0.75,
  // which is slot 3072.
  double f = cycles - std::floor(cycles);
  if (f >= 1.0) f = 0.0; // a hair below a whole cycle rounds up to 1, one past the table
  double x = f * kSize;
  auto i = static_cast<std::size_t>(x);
  float frac = static_cast<float>(x - static_cast<double>(i));
  return table[i] + (table[i + 1] - table[i]) * frac;
}

/// A carrier phase-modulated by one operator at `ratio` times its frequency.
class FmPair {
public:
  // Phases count cycles, not radians, so a step is frequency over rate: 441 Hz at 44100 moves 0.01
  // a sample.
  FmPair(float hz, double ratio, int rate) : dc_(hz / rate), dm_(ratio * hz / rate) {}
  float next(float index) {
    // 0.16 is about 1 / 2π, which turns an index in radians into cycles: an index of 2 swings the
    // carrier by 0.32 of a cycle each way.
    float s = sine(carrier_ + index * 0.16 * sine(modulator_));
    carrier_ += dc_;
    modulator_ += dm_;
    return s;
  }

private:
  double carrier_ = 0.0, modulator_ = 0.0;
  double dc_, dm_;
};

/// A struck FM tone: the modulation and the level die away, each at its own rate.
SoundBuffer fmStrike(const NoteEvent& e, double ratio, double seconds, float index, double indexDecay, double attack,
                     double decay) {
  FmPair tone(e.hz, ratio, e.sampleRate);
  return renderNote(e, seconds, [&](std::size_t, double t) {
    // With indexDecay shorter than decay, the overtones fade before the level does, so the tone
    // grows purer as it rings.
    float s = tone.next(index * static_cast<float>(std::exp(-t / indexDecay)));
    float env = std::min(1.0f, static_cast<float>(t / attack)) * static_cast<float>(std::exp(-t / decay));
    return 0.6f * s * env;
  });
}

// Truncated to a whole frame, so that voices can test i == held and release exactly once.
std::size_t heldFrames(const NoteEvent& e) { return static_cast<std::size_t>(e.seconds * e.sampleRate); }

/// A plucked string: a burst through a delay line whose loop averages and loses a little.
SoundBuffer pluckedString(const NoteEvent& e, float brightness, float sustain, double ring, std::uint64_t seed) {
  // The loop's delay: the line, half a sample of averaging and the all-pass's fraction.
  const double period = e.sampleRate / std::max(20.0f, e.hz) - 0.5;
  const auto length = std::max<std::size_t>(2, static_cast<std::size_t>(period));
  // The lower limit holds c to about 0.905, away from 1, where the all-pass would ring on its own.
  const float frac = std::clamp(static_cast<float>(period - static_cast<double>(length)), 0.05f, 1.0f);
  std::vector<float> line(length);
  Noise noise(seed);
  Filter soften(FilterMode::lowpass, e.sampleRate);
  soften.setCutoff(std::min(12000.0f, e.hz * 12.0f * brightness + 400.0f));
  // This burst is the only energy the string gets; from here on the loop just recirculates it.
  for (float& x : line) x = soften.process(noise.next());
  std::size_t at = 0;
  float last = 0.0f, ap = 0.0f;
  // All-pass tuning of the fractional part of the period.
  const float c = (1.0f - frac) / (1.0f + frac);
  const std::size_t held = heldFrames(e);
  const std::size_t n = line.size();
  return renderNote(e, e.seconds + ring, [&](std::size_t i, double) {
    // The damping applies once per trip round the line. Ten trips at 0.996 leave 96% of the level,
    // ten at 0.9 only 35%, so a released string is muted quickly but without a cut.
    float damp = i < held ? sustain : 0.9f;
    float a = line[at], b = line[(at + 1) % n];
    // The two weights add up to 1 whatever the brightness (1.1 gives 0.55 and 0.45), so brightness
    // changes how fast the highs go and damp sets the overall loss. An even split dulls the
    // fastest; brightness must stay within 0 to 2.
    float avg = (brightness * a + (2.0f - brightness) * b) * 0.5f * damp;
    float y = c * (avg - ap) + last; // first-order all-pass
    ap = y;
    last = avg;
    // Overwrites the oldest sample, which has just been read, so the line needs no second buffer.
    line[at] = y;
    at = (at + 1) % n;
    return 0.9f * y;
  });
}

} // namespace

SoundBuffer electricPiano(const NoteEvent& e) {
  Envelope amp(0.002f, 2.2f, 0.0f, 0.35f, e.sampleRate);
  amp.noteOn();
  const std::size_t held = heldFrames(e);
  FmPair tone(e.hz, 1.0, e.sampleRate);
  double pt = 0.0;
  const double dt = 14.0 * e.hz / e.sampleRate;
  return renderNote(e, e.seconds + 0.4, [&](std::size_t i, double t) {
    if (i == held) amp.noteOff();
    // At full velocity the index falls from 1.9 to 0.3, at half velocity from 1.1, so soft notes
    // are duller as well as quieter.
    float index = 0.3f + 1.6f * static_cast<float>(std::exp(-t / 0.25)) * e.velocity;
    // The tine, 14 times the note's pitch, is down to about 4% after a tenth of a second.
    float tine = 0.25f * static_cast<float>(std::exp(-t / 0.03));
    float s = tone.next(index) + tine * sine(pt);
    pt += dt;
    return 0.6f * s * amp.next();
  });
}

// A ratio of 3.5 puts sidebands between the note's harmonics, which gives the bell its clang.
SoundBuffer bell(const NoteEvent& e) { return fmStrike(e, 3.5, 2.4, 2.2f, 0.4, 0.002, 0.7); }

// The length is fixed and e.seconds is not used. The upper partial, two octaves up, dies about
// seven times faster than the main one, leaving a nearly pure tone after the knock.
SoundBuffer mallet(const NoteEvent& e) {
  double p1 = 0.0, p2 = 0.0;
  const double d1 = e.hz / e.sampleRate, d2 = 4.0 * e.hz / e.sampleRate;
  return renderNote(e, 0.8, [&](std::size_t, double t) {
    float a = std::min(1.0f, static_cast<float>(t / 0.002));
    float s = sine(p1) * static_cast<float>(std::exp(-t / 0.22)) + 0.35f * sine(p2) * static_cast<float>(std::exp(-t / 0.03));
    p1 += d1;
    p2 += d2;
    return 0.75f * a * s;
  });
}

SoundBuffer organ(const NoteEvent& e) {
  Envelope amp(0.01f, 0.1f, 1.0f, 0.12f, e.sampleRate);
  amp.noteOn();
  const std::size_t held = heldFrames(e);
  // bars[k] is the level of harmonic k + 1. They add up to 2.65, which the 0.32 below brings to
  // about 0.85 at most, so a louder bar needs a smaller factor.
  const float bars[] = {1.0f, 0.7f, 0.45f, 0.3f, 0.0f, 0.2f};
  double phase = 0.0;
  return renderNote(e, e.seconds + 0.15, [&](std::size_t i, double t) {
    if (i == held) amp.noteOff();
    // The phase is summed step by step, so the vibrato bends the pitch without a jump, and
    // harmonics read from one phase stay locked together.
    phase += e.hz * (1.0 + 0.003 * std::sin(kTwoPi * 6.5 * t)) / e.sampleRate;
    float s = 0.0f;
    for (int k = 0; k < 6; ++k)
      if (bars[k] > 0.0f) s += bars[k] * sine(phase * (k + 1));
    return 0.32f * s * amp.next();
  });
}

SoundBuffer guitar(const NoteEvent& e) { return pluckedString(e, 1.1f, 0.996f, 1.2, 41); }

SoundBuffer twang(const NoteEvent& e) {
  SoundBuffer s = pluckedString(e, 1.5f, 0.998f, 1.6, 42);
  // Tremolo, the amp's wobble.
  for (std::size_t i = 0; i < s.frames(); ++i)
    s.at(i) *= 0.8f + 0.2f * static_cast<float>(std::sin(kTwoPi * 5.5 * static_cast<double>(i) / e.sampleRate));
  return s;
}

SoundBuffer supersaw(const NoteEvent& e) {
  constexpr int kVoices = 7;
  // The offsets are uneven so the beats between saws do not fall into one regular pulse. At 440 Hz
  // they run from about 4.8 Hz below to 4.6 Hz above.
  const float detune[kVoices] = {-0.011f, -0.0064f, -0.0028f, 0.0f, 0.0031f, 0.0067f, 0.0105f};
  std::vector<Oscillator> saws;
  for (int k = 0; k < kVoices; ++k) {
    saws.emplace_back(Waveform::saw, e.sampleRate);
    saws.back().setFrequency(e.hz * (1.0f + detune[k]));
    // Staggered starts keep the seven saws from jumping together on the first cycles.
    saws.back().setPhase(0.13 * k);
  }
  Envelope amp(0.006f, 0.3f, 0.7f, 0.25f, e.sampleRate);
  Filter low(FilterMode::lowpass, e.sampleRate);
  // The cutoff follows the pitch, 5140 Hz for a 440 Hz note, and meets its ceiling at about 1083
  // Hz.
  low.setCutoff(std::min(9000.0f, 2500.0f + e.hz * 6.0f));
  amp.noteOn();
  const std::size_t held = heldFrames(e);
  return renderNote(e, e.seconds + 0.3, [&](std::size_t i, double) {
    if (i == held) amp.noteOff();
    float s = 0.0f;
    for (auto& o : saws) s += o.next();
    return 0.3f * low.process(s * 0.4f) * amp.next();
  });
}

SoundBuffer lead(const NoteEvent& e) {
  Oscillator sq(Waveform::square, e.sampleRate), saw(Waveform::saw, e.sampleRate);
  Envelope amp(0.008f, 0.2f, 0.8f, 0.15f, e.sampleRate);
  Filter low(FilterMode::lowpass, e.sampleRate);
  low.setCutoff(std::min(7000.0f, e.hz * 6.0f));
  low.setResonance(1.2f);
  amp.noteOn();
  const std::size_t held = heldFrames(e);
  return renderNote(e, e.seconds + 0.2, [&](std::size_t i, double t) {
    if (i == held) amp.noteOff();
    // No vibrato for the first 0.15 s; it then enters at half depth, since 0.15 / 0.3 is 0.5, and
    // is full at 0.3 s.
    float vib = 1.0f + 0.006f * static_cast<float>(std::min(1.0, t / 0.3) * std::sin(kTwoPi * 5.8 * t)) *
                           (t > 0.15 ? 1.0f : 0.0f);
    sq.setFrequency(e.hz * vib);
    // Slightly sharp of the square, so the two beat slowly: about 1.3 times a second at 440 Hz.
    saw.setFrequency(e.hz * vib * 1.003f);
    return 0.5f * low.process(0.5f * sq.next() + 0.5f * saw.next()) * amp.next();
  });
}

SoundBuffer flute(const NoteEvent& e) {
  Envelope amp(0.06f, 0.2f, 0.85f, 0.18f, e.sampleRate);
  Noise noise(13, NoiseColor::white);
  Filter breath(FilterMode::bandpass, e.sampleRate);
  // Centres the breath an octave above the note, so the noise takes on its pitch.
  breath.setCutoff(std::min(8000.0f, e.hz * 2.0f));
  breath.setResonance(3.0f);
  amp.noteOn();
  const std::size_t held = heldFrames(e);
  double phase = 0.0;
  return renderNote(e, e.seconds + 0.2, [&](std::size_t i, double t) {
    if (i == held) amp.noteOff();
    float vib = 1.0f + 0.005f * static_cast<float>(std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.4));
    phase += e.hz * vib / e.sampleRate;
    float s = sine(phase) + 0.18f * sine(2.0 * phase) + 0.06f * sine(3.0 * phase);
    return 0.6f * (s + 0.25f * breath.process(noise.next())) * amp.next();
  });
}

SoundBuffer strings(const NoteEvent& e) {
  Oscillator o[4] = {Oscillator(Waveform::saw, e.sampleRate), Oscillator(Waveform::saw, e.sampleRate),
                     Oscillator(Waveform::saw, e.sampleRate), Oscillator(Waveform::saw, e.sampleRate)};
  // The fourth saw sits an octave up, a touch sharp, and is mixed in lower than the others.
  const float detune[4] = {0.995f, 1.0f, 1.004f, 2.002f};
  for (int k = 0; k < 4; ++k) {
    o[k].setFrequency(e.hz * detune[k]);
    o[k].setPhase(0.23 * k);
  }
  Envelope amp(0.3f, 0.5f, 0.85f, 0.7f, e.sampleRate);
  Filter low(FilterMode::lowpass, e.sampleRate);
  low.setCutoff(std::min(5000.0f, 1200.0f + e.hz * 3.0f));
  amp.noteOn();
  const std::size_t held = heldFrames(e);
  // The 0.75 s past the note leaves room for the slow fade; lengthen the two together, or the tail
  // is cut.
  return renderNote(e, e.seconds + 0.75, [&](std::size_t i, double) {
    if (i == held) amp.noteOff();
    float s = o[0].next() + o[1].next() + o[2].next() + 0.35f * o[3].next();
    return 0.3f * low.process(s) * amp.next();
  });
}

SoundBuffer brass(const NoteEvent& e) {
  Oscillator a(Waveform::saw, e.sampleRate), b(Waveform::saw, e.sampleRate);
  a.setFrequency(e.hz);
  b.setFrequency(e.hz * 1.005f);
  Envelope amp(0.02f, 0.25f, 0.6f, 0.15f, e.sampleRate);
  Envelope swell(0.05f, 0.3f, 0.3f, 0.15f, e.sampleRate);
  Filter low(FilterMode::lowpass, e.sampleRate);
  low.setResonance(1.0f);
  amp.noteOn();
  swell.noteOn();
  const std::size_t held = heldFrames(e);
  return renderNote(e, e.seconds + 0.2, [&](std::size_t i, double) {
    if (i == held) {
      amp.noteOff();
      swell.noteOff();
    }
    // The filter tracks the note: at 220 Hz it moves from 330 Hz with the swell at 0 towards 1650
    // Hz at 1. The swell has to advance once a frame, like amp, to keep time.
    low.setCutoff(std::min(9000.0f, e.hz * (1.5f + 6.0f * swell.next())));
    return 0.55f * low.process(0.5f * (a.next() + b.next())) * amp.next();
  });
}

SoundBuffer reese(const NoteEvent& e) {
  Oscillator a(Waveform::saw, e.sampleRate), b(Waveform::saw, e.sampleRate), sub(Waveform::sine, e.sampleRate);
  a.setFrequency(e.hz * 0.996f);
  b.setFrequency(e.hz * 1.004f);
  b.setPhase(0.5);
  sub.setFrequency(e.hz);
  Envelope amp(0.01f, 0.2f, 0.9f, 0.1f, e.sampleRate);
  Filter low(FilterMode::lowpass, e.sampleRate);
  low.setResonance(1.4f);
  amp.noteOn();
  const std::size_t held = heldFrames(e);
  return renderNote(e, e.seconds + 0.12, [&](std::size_t i, double t) {
    if (i == held) amp.noteOff();
    // Sweeps the cutoff between 100 and 600 Hz. The sub is added after the filter, so the lowest
    // tone stays steady while the saws move.
    low.setCutoff(350.0f + 250.0f * static_cast<float>(std::sin(kTwoPi * 0.7 * t)));
    float s = low.process(0.5f * (a.next() + b.next())) + 0.6f * sub.next();
    return 0.75f * std::tanh(1.5f * s) * amp.next();
  });
}

SoundBuffer acid(const NoteEvent& e) {
  Oscillator saw(Waveform::saw, e.sampleRate);
  saw.setFrequency(e.hz);
  Envelope amp(0.003f, 0.2f, 0.7f, 0.04f, e.sampleRate);
  Envelope sweep = Envelope::percussive(0.002f, 0.22f, e.sampleRate);
  Filter low(FilterMode::lowpass, e.sampleRate);
  low.setResonance(7.0f);
  amp.noteOn();
  sweep.noteOn();
  const std::size_t held = heldFrames(e);
  return renderNote(e, e.seconds + 0.05, [&](std::size_t i, double) {
    if (i == held) amp.noteOff();
    // Velocity is squared, so accents stand out: at half velocity the sweep adds up to 550 Hz
    // instead of 2200.
    low.setCutoff(e.hz * 1.5f + 2200.0f * sweep.next() * e.velocity * e.velocity);
    return 0.6f * std::tanh(1.8f * low.process(saw.next())) * amp.next();
  });
}

SoundBuffer sub808(const NoteEvent& e) {
  double phase = 0.0;
  // The decay time is half this length, so the level ends near e^-2, about 14%, however long the
  // note is.
  const double length = std::max(0.4, e.seconds + 0.3);
  return renderNote(e, length, [&](std::size_t, double t) {
    // Starts at 1.6 times the pitch and settles within a few hundredths of a second: a 50 Hz note
    // begins at 80 Hz.
    phase += e.hz * (1.0 + 0.6 * std::exp(-t / 0.02)) / e.sampleRate;
    float env = std::min(1.0f, static_cast<float>(t / 0.003)) * static_cast<float>(std::exp(-t / (length * 0.5)));
    return 0.9f * std::tanh(1.4f * sine(phase)) * env;
  });
}

SoundBuffer pickedBass(const NoteEvent& e) {
  SoundBuffer s = pluckedString(e, 0.9f, 0.9985f, 0.25, 51);
  Filter low(FilterMode::lowpass, e.sampleRate);
  low.setCutoff(std::min(2500.0f, e.hz * 8.0f));
  // The filter runs over the finished buffer, ring included, so its state has to carry on from
  // sample to sample.
  for (float& x : s.samples()) x = low.process(x) * 1.2f;
  return s;
}

SoundBuffer slapBass(const NoteEvent& e) {
  SoundBuffer s = pluckedString(e, 1.6f, 0.998f, 0.2, 52);
  Filter body(FilterMode::lowpass, e.sampleRate);
  body.setCutoff(std::min(4000.0f, e.hz * 14.0f));
  // tanh rounds off the peaks and holds the result within -1 to 1.
  for (float& x : s.samples()) x = std::tanh(1.6f * body.process(x));
  return s;
}

SoundBuffer clap(const NoteEvent& e) {
  Noise noise(61);
  Filter band(FilterMode::bandpass, e.sampleRate);
  band.setCutoff(1300.0f);
  band.setResonance(1.4f);
  return renderNote(e, 0.3, [&](std::size_t, double t) {
    // Three quick hands, then the room.
    double local = t < 0.022 ? std::fmod(t, 0.0075) : t - 0.022;
    float env = static_cast<float>(std::exp(-local / (t < 0.022 ? 0.003 : 0.06)));
    return 1.6f * band.process(noise.next()) * env;
  });
}

SoundBuffer tom(const NoteEvent& e) {
  double phase = 0.0;
  return renderNote(e, 0.45, [&](std::size_t, double t) {
    // Falls from 1.5 times the note's pitch to the pitch itself; the length is fixed.
    phase += e.hz * (1.0 + 0.5 * std::exp(-t / 0.05)) / e.sampleRate;
    float env = std::min(1.0f, static_cast<float>(t / 0.001)) * static_cast<float>(std::exp(-t / 0.14));
    return 0.9f * sine(phase) * env;
  });
}

SoundBuffer rim(const NoteEvent& e) {
  Noise noise(71);
  Filter band(FilterMode::bandpass, e.sampleRate);
  band.setCutoff(1700.0f);
  band.setResonance(4.0f);
  double phase = 0.0;
  return renderNote(e, 0.08, [&](std::size_t, double t) {
    // A fixed pitch: the note's own hz is not used.
    phase += 830.0 / e.sampleRate;
    float env = static_cast<float>(std::exp(-t / 0.012));
    return (0.5f * sine(phase) + 1.5f * band.process(noise.next())) * env;
  });
}

SoundBuffer shaker(const NoteEvent& e) {
  Noise noise(81);
  Filter band(FilterMode::bandpass, e.sampleRate);
  band.setCutoff(5200.0f);
  band.setResonance(1.2f);
  const double length = std::clamp(e.seconds, 0.04, 0.2);
  return renderNote(e, length + 0.02, [&](std::size_t, double t) {
    float x = static_cast<float>(std::min(1.0, t / length));
    // The square root moves the peak to a quarter of the length, 25 ms into a 0.1 s shake. x stops
    // at 1, where the sine is practically zero, so the extra 0.02 s is silent.
    float env = std::sin(std::numbers::pi_v<float> * std::sqrt(x)); // quick in, slower out
    return 0.9f * band.process(noise.next()) * env;
  });
}

SoundBuffer cymbal(const NoteEvent& e) {
  // Inharmonic square partials (the classic metallic set) over high noise.
  const float ratios[6] = {2.0f, 3.0f, 4.16f, 5.43f, 6.79f, 8.21f};
  std::vector<Oscillator> partials;
  for (float r : ratios) {
    partials.emplace_back(Waveform::square, e.sampleRate);
    partials.back().setFrequency(330.0f * r);
  }
  Noise noise(91);
  Filter high(FilterMode::highpass, e.sampleRate), soft(FilterMode::lowpass, e.sampleRate);
  // The partials' fundamentals, 660 to about 2709 Hz, lie below this cutoff, so mostly their upper
  // harmonics and the noise come through.
  high.setCutoff(5000.0f);
  soft.setCutoff(11000.0f);
  // A one-second note decays with a time constant of 0.35 s and is near 6% when its second is up.
  const double ring = std::clamp(e.seconds, 0.3, 2.5);
  return renderNote(e, ring + 0.1, [&](std::size_t, double t) {
    float metal = 0.0f;
    for (auto& p : partials) metal += p.next();
    float env = std::min(1.0f, static_cast<float>(t / 0.001)) * static_cast<float>(std::exp(-t / (ring * 0.35)));
    return 0.35f * soft.process(high.process(0.12f * metal + 0.8f * noise.next())) * env;
  });
}

// A ratio near the square root of 2 keeps the overtones out of tune with the note, and the high
// index makes them dense.
SoundBuffer clang(const NoteEvent& e) { return fmStrike(e, 1.414, 0.5, 4.0f, 0.08, 0.001, 0.12); }

SoundBuffer hardKick(const NoteEvent& e) {
  double phase = 0.0;
  Noise noise(101);
  return renderNote(e, 0.4, [&](std::size_t, double t) {
    // Starts at five times the pitch, so a 50 Hz kick drops from 250 Hz in a few hundredths of a
    // second.
    phase += e.hz * (1.0 + 4.0 * std::exp(-t / 0.025)) / e.sampleRate;
    float env = std::min(1.0f, static_cast<float>(t / 0.001)) * static_cast<float>(std::exp(-t / 0.09));
    float click = 0.2f * noise.next() * static_cast<float>(std::exp(-t / 0.0015));
    // The envelope is inside the tanh, so the distortion eases as the kick fades. The click is
    // added outside it and has no attack ramp, so it sounds from the first frame.
    return 0.8f * std::tanh(2.2f * sine(phase) * env) + click;
  });
}

SoundBuffer gatedSnare(const NoteEvent& e) {
  Noise noise(111);
  Filter band(FilterMode::bandpass, e.sampleRate);
  band.setCutoff(1900.0f);
  band.setResonance(0.8f);
  double phase = 0.0;
  return renderNote(e, 0.32, [&](std::size_t, double t) {
    phase += 185.0 / e.sampleRate;
    // Held open by the gate, then shut.
    float gate = t < 0.22 ? 1.0f : static_cast<float>(std::exp(-(t - 0.22) / 0.015));
    float tone = 0.6f * sine(phase) * static_cast<float>(std::exp(-t / 0.05));
    // The hiss levels off at 0.35 instead of dying out, so it is the gate that ends it: 15 ms
    // after closing, 37% is left.
    float hiss = band.process(noise.next()) * (0.35f + 0.65f * static_cast<float>(std::exp(-t / 0.04)));
    return (tone + 1.1f * hiss) * gate;
  });
}

} // namespace content::synth::voices
