#include "content/audio/EngineSound.h"

#include "content/audio/Harmonics.h"
#include "content/audio/LoopEffects.h"
#include "content/audio/Noise.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace content::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<float> evenFirings(int count) {
  std::vector<float> d;
  for (int i = 0; i < count; ++i) d.push_back(720.0f * static_cast<float>(i) / static_cast<float>(count));
  return d;
}

std::vector<int> alternatingBanks(int count) {
  std::vector<int> b;
  for (int i = 0; i < count; ++i) b.push_back(i % 2);
  return b;
}

EngineCharacter ae86() {
  // A small twin-cam four that likes to rev: sharp, even pulses and a rasp on top.
  EngineCharacter e;
  e.family = "ae86";
  e.rpm = 3800.0f;
  e.firingDegrees = evenFirings(4);
  e.banks = {0, 0, 0, 0};
  e.imbalance = 0.06f;
  e.jitterLevel = 0.07f;
  e.jitterTiming = 0.012f;
  e.pulseMs = 0.3f;
  e.exhaust = {{180.0f, 1.5f, 0.6f}, {620.0f, 2.5f, 0.5f}, {1500.0f, 3.0f, 0.35f}, {2600.0f, 4.0f, 0.18f}};
  e.body = 0.5f;
  e.bodyHz = 260.0f;
  e.roar = 0.12f;
  e.roarHz = 1800.0f;
  e.roarQ = 1.0f;
  e.drive = 2.0f;
  e.brightnessHz = 6000.0f;
  e.seed = 86;
  return e;
}

EngineCharacter kite() {
  // A light roadster four: rounder and throatier than the hatchback, less rasp.
  EngineCharacter e;
  e.family = "kite";
  e.rpm = 3600.0f;
  e.firingDegrees = evenFirings(4);
  e.banks = {0, 0, 0, 0};
  e.imbalance = 0.04f;
  e.jitterLevel = 0.05f;
  e.jitterTiming = 0.01f;
  e.pulseMs = 0.45f;
  e.exhaust = {{140.0f, 1.2f, 0.7f}, {420.0f, 2.0f, 0.55f}, {950.0f, 3.0f, 0.3f}, {2100.0f, 3.0f, 0.1f}};
  e.body = 0.65f;
  e.bodyHz = 220.0f;
  e.roar = 0.08f;
  e.roarHz = 1200.0f;
  e.drive = 1.4f;
  e.brightnessHz = 5000.0f;
  e.seed = 17;
  return e;
}

EngineCharacter boxer() {
  // An eighties sedan's straight six, 1-5-3-6-2-4 into front and rear manifolds:
  // smooth and unhurried.
  EngineCharacter e;
  e.family = "boxer";
  e.rpm = 3000.0f;
  e.firingDegrees = evenFirings(6);
  e.banks = alternatingBanks(6);
  e.imbalance = 0.025f;
  e.jitterLevel = 0.04f;
  e.jitterTiming = 0.006f;
  e.pulseMs = 0.5f;
  e.exhaust = {{160.0f, 1.0f, 0.6f}, {480.0f, 1.8f, 0.5f}, {1100.0f, 2.5f, 0.25f}};
  e.bankDetune = 1.04f;
  e.body = 0.7f;
  e.bodyHz = 300.0f;
  e.roar = 0.06f;
  e.roarHz = 1000.0f;
  e.drive = 1.0f;
  e.brightnessHz = 4500.0f;
  e.seed = 6;
  return e;
}

EngineCharacter ronin() {
  // A nineties turbo six: the turbine softens the pulses, adds its rush and a whistle.
  EngineCharacter e;
  e.family = "ronin";
  e.rpm = 3400.0f;
  e.firingDegrees = evenFirings(6);
  e.banks = alternatingBanks(6);
  e.imbalance = 0.03f;
  e.jitterLevel = 0.05f;
  e.jitterTiming = 0.008f;
  e.pulseMs = 0.55f;
  e.exhaust = {{120.0f, 1.3f, 0.7f}, {380.0f, 2.0f, 0.45f}, {900.0f, 2.2f, 0.3f}, {1900.0f, 3.0f, 0.14f}};
  e.bankDetune = 1.06f;
  e.body = 0.75f;
  e.bodyHz = 280.0f;
  e.roar = 0.16f;
  e.roarHz = 1400.0f;
  e.roarQ = 0.8f;
  e.whistleHz = 2900.0f;
  e.whistleLevel = 0.045f;
  e.drive = 1.3f;
  e.brightnessHz = 5200.0f;
  e.seed = 26;
  return e;
}

EngineCharacter tempest() {
  // A big cross-plane V8: firing order 1-8-4-3-6-5-7-2 puts the pulses into the two
  // banks unevenly (left, right, right, left, right, left, left, right), the burble.
  EngineCharacter e;
  e.family = "tempest";
  e.rpm = 2800.0f;
  e.firingDegrees = evenFirings(8);
  e.banks = {0, 1, 1, 0, 1, 0, 0, 1};
  e.imbalance = 0.08f;
  e.jitterLevel = 0.08f;
  e.jitterTiming = 0.015f;
  e.pulseMs = 0.5f;
  e.exhaust = {{95.0f, 1.2f, 0.9f}, {260.0f, 1.6f, 0.6f}, {640.0f, 2.0f, 0.35f}, {1400.0f, 2.5f, 0.14f}};
  e.bankDetune = 1.08f;
  e.body = 0.9f;
  e.bodyHz = 220.0f;
  e.roar = 0.1f;
  e.roarHz = 900.0f;
  e.drive = 1.8f;
  e.brightnessHz = 4200.0f;
  e.seed = 8;
  return e;
}

EngineCharacter raijin() {
  // A V12 supercar: twelve sharp, even pulses, two banks of six, a high scream.
  EngineCharacter e;
  e.family = "raijin";
  e.rpm = 4200.0f;
  e.firingDegrees = evenFirings(12);
  e.banks = alternatingBanks(12);
  e.imbalance = 0.03f;
  e.jitterLevel = 0.04f;
  e.jitterTiming = 0.006f;
  e.pulseMs = 0.22f;
  e.exhaust = {{300.0f, 1.5f, 0.5f}, {850.0f, 2.5f, 0.6f}, {1900.0f, 4.0f, 0.45f}, {3300.0f, 5.0f, 0.22f}};
  e.bankDetune = 1.03f;
  e.body = 0.35f;
  e.bodyHz = 400.0f;
  e.roar = 0.08f;
  e.roarHz = 2500.0f;
  e.drive = 2.2f;
  e.brightnessHz = 6500.0f;
  e.seed = 12;
  return e;
}

/// An exhaust pulse u frames after it starts: rises to 1 at tau, then dies away.
float pulse(double u, double tau) { return u <= 0.0 ? 0.0f : static_cast<float>(u / tau * std::exp(1.0 - u / tau)); }

/// Adds a pulse starting at fractional frame `at` into a loop, wrapping round it.
void addPulse(std::vector<float>& loop, double at, double tau, float level) {
  const auto n = static_cast<long>(loop.size());
  const auto first = static_cast<long>(std::ceil(at));
  const auto length = static_cast<long>(std::ceil(14.0 * tau));
  for (long k = 0; k < length; ++k) {
    long f = first + k;
    loop[static_cast<std::size_t>(((f % n) + n) % n)] += level * pulse(static_cast<double>(f) - at, tau);
  }
}

/// A roughly normal draw in about [-1.7, 1.7], unit variance.
float jitter(Noise& noise) { return (noise.next() + noise.next() + noise.next()); }

} // namespace

const std::vector<std::string>& engineFamilies() {
  static const std::vector<std::string> families = {"ae86", "kite", "boxer", "ronin", "tempest", "raijin"};
  return families;
}

EngineCharacter engineCharacter(std::string_view family) {
  if (family == "ae86") return ae86();
  if (family == "kite") return kite();
  if (family == "boxer") return boxer();
  if (family == "ronin") return ronin();
  if (family == "tempest") return tempest();
  if (family == "raijin") return raijin();
  engine::log::warning("Audio: no engine sound for car family \"" + std::string(family) + "\"; using ae86's");
  return ae86();
}

float firingHz(const EngineCharacter& e) {
  return e.rpm / 120.0f * static_cast<float>(std::max<std::size_t>(1, e.firingDegrees.size()));
}

std::size_t engineLoopFrames(const EngineCharacter& e, int rate) {
  // Whole engine cycles (two crank turns) in the loop, each at an exact frame count.
  const double cycleHz = std::max(1.0f, e.rpm) / 120.0;
  const double cycles = std::max(1.0, std::round(cycleHz * e.seconds));
  return static_cast<std::size_t>(std::llround(cycles / cycleHz * rate));
}

std::string engineRecipe(const EngineCharacter& e, int rate) {
  std::string r = "engine loop v1, " + std::to_string(rate) + " Hz: " + e.family;
  auto add = [&r](double v) {
    char text[32];
    std::snprintf(text, sizeof text, " %.9g", v);
    r += text;
  };
  for (double v : {double(e.rpm), double(e.imbalance), double(e.jitterLevel), double(e.jitterTiming), double(e.pulseMs),
                   double(e.bankDetune), double(e.body), double(e.bodyHz), double(e.roar), double(e.roarHz),
                   double(e.roarQ), double(e.whistleHz), double(e.whistleLevel), double(e.drive),
                   double(e.brightnessHz), double(e.maxPitch), e.seconds, double(e.seed)})
    add(v);
  r += " firings";
  for (float d : e.firingDegrees) add(d);
  r += " banks";
  for (int b : e.banks) add(b);
  r += " exhaust";
  for (const auto& x : e.exhaust) {
    add(x.hz);
    add(x.q);
    add(x.level);
  }
  return r;
}

SoundBuffer renderEngine(const EngineCharacter& e, int rate) {
  const double cycleHz = std::max(1.0f, e.rpm) / 120.0;
  const double cycles = std::max(1.0, std::round(cycleHz * e.seconds));
  const std::size_t frames = engineLoopFrames(e, rate);
  const double cycleFrames = static_cast<double>(frames) / cycles;
  const std::size_t firings = e.firingDegrees.size();
  SoundBuffer out(frames, 1, rate);
  if (firings == 0 || frames == 0) return out;

  Noise noise(e.seed, NoiseColor::white);
  std::vector<float> cylinder(firings);
  for (float& c : cylinder) c = 1.0f + e.imbalance * noise.next();

  // The pulse trains of the two banks, and the envelope of the roar after each firing.
  std::vector<float> bank[2] = {std::vector<float>(frames), std::vector<float>(frames)};
  std::vector<float> roarEnvelope(frames);
  const double tau = std::max(0.05f, e.pulseMs) * 1e-3 * rate;
  const double interval = cycleFrames / static_cast<double>(firings);
  const double roarTau = 0.35 * interval;
  for (int c = 0; c < static_cast<int>(cycles); ++c)
    for (std::size_t f = 0; f < firings; ++f) {
      double at = (c + e.firingDegrees[f] / 720.0) * cycleFrames + jitter(noise) * e.jitterTiming * interval;
      float level = cylinder[f] * (1.0f + e.jitterLevel * jitter(noise));
      int b = f < e.banks.size() ? std::clamp(e.banks[f], 0, 1) : 0;
      addPulse(bank[b], at, tau, level);
      addPulse(roarEnvelope, at, roarTau / 3.0, level);
    }

  // Each bank through its exhaust: the thump below and the resonances above.
  SoundBuffer tone(frames, 1, rate);
  for (int b = 0; b < 2; ++b) {
    SoundBuffer train(frames, 1, rate);
    train.samples() = bank[b];
    const float detune = b == 0 ? 1.0f : e.bankDetune;
    SoundBuffer thump = train;
    loopLowpass(thump, e.bodyHz * detune, 2);
    tone.mix(thump, 0, e.body);
    for (const auto& r : e.exhaust) {
      SoundBuffer ring = train;
      loopFilter(ring, FilterMode::bandpass, r.hz * detune, r.q);
      // The band-pass peaks at Q; level is the peak.
      tone.mix(ring, 0, r.level / std::max(0.5f, r.q));
    }
  }
  loopFilter(tone, FilterMode::highpass, 20.0f);
  tone.normalize(1.0f);
  softClip(tone, e.drive);

  // Roar: noise that flares with each firing, in its band.
  if (e.roar > 0.0f) {
    SoundBuffer roar(frames, 1, rate);
    for (std::size_t i = 0; i < frames; ++i) roar.at(i) = noise.next() * roarEnvelope[i];
    loopFilter(roar, FilterMode::bandpass, e.roarHz, e.roarQ);
    roar.normalize(1.0f);
    tone.mix(roar, 0, e.roar);
  }
  // A turbo whistle, wavering a little, in whole cycles of the loop.
  if (e.whistleHz > 0.0f && e.whistleLevel > 0.0f) {
    const double f0 = wholeCycleFrequency(e.whistleHz, frames, rate) / rate;
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
      double u = static_cast<double>(i) / static_cast<double>(frames);
      phase += f0 * (1.0 + 0.01 * std::sin(kTwoPi * 3.0 * u));
      tone.at(i) += e.whistleLevel * static_cast<float>(std::sin(kTwoPi * phase));
    }
  }

  // Nothing may be left that would fold over when the clip is played at maxPitch.
  const float limit = 0.45f * static_cast<float>(rate) / std::max(1.0f, e.maxPitch);
  loopLowpass(tone, std::min(e.brightnessHz, 0.6f * limit), 4);
  loopFilter(tone, FilterMode::highpass, 20.0f);
  tone.normalize(0.9f);
  return tone;
}

} // namespace content::synth
