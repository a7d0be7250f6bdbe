/*
 * Steps a level one sample at a time through the envelope's stages. The constructor turns times
 * into per-sample steps and factors, the note calls only switch the stage, and next() moves the
 * level and passes to the following stage once a goal is reached.
 */
#include "content/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace content::synth {
namespace {
constexpr float kSilence = 1e-4f; // -80 dB: the release ends here

/// Per-sample factor that takes a level from 1 to kSilence in `seconds`.
float coefficient(float seconds, int rate) {
  // The floor of one sample avoids a division by zero for a time of 0. For 0.1 s at 44100 Hz, n is
  // 4410 and the factor about 0.9979.
  float n = std::max(1.0f, seconds * static_cast<float>(rate));
  return std::exp(std::log(kSilence) / n);
}
} // namespace

Envelope::Envelope(float attack, float decay, float sustain, float release, int sampleRate)
    : attackStep_(1.0f / (std::max(attack, 0.001f) * static_cast<float>(sampleRate))),
      decayCoef_(coefficient(decay, sampleRate)), releaseCoef_(coefficient(release, sampleRate)),
      sustain_(std::clamp(sustain, 0.0f, 1.0f)) {}

Envelope Envelope::percussive(float attack, float decay, int sampleRate) {
  return Envelope(attack, decay, 0.0f, decay, sampleRate);
}

// The level is kept, so a note restarted while it still sounds climbs from there instead of
// jumping.
void Envelope::noteOn() { stage_ = Stage::attack; }

void Envelope::noteOff() {
  if (stage_ != Stage::idle) stage_ = Stage::release;
}

float Envelope::next() {
  switch (stage_) {
    case Stage::idle: level_ = 0.0f; break;
    case Stage::attack:
      level_ += attackStep_;
      if (level_ >= 1.0f) {
        level_ = 1.0f;
        stage_ = Stage::decay;
      }
      break;
    case Stage::decay:
      // Towards the sustain level: the distance shrinks by the factor each sample.
      level_ = sustain_ + (level_ - sustain_) * decayCoef_;
      // The decay only approaches its goal, so it is snapped there. With a sustain of 0 this ends
      // the note without a noteOff().
      if (level_ - sustain_ < kSilence) {
        level_ = sustain_;
        stage_ = sustain_ > 0.0f ? Stage::sustain : Stage::idle;
      }
      break;
    case Stage::sustain: level_ = sustain_; break;
    case Stage::release:
      level_ *= releaseCoef_;
      if (level_ < kSilence) {
        level_ = 0.0f;
        stage_ = Stage::idle;
      }
      break;
  }
  return level_;
}

} // namespace content::synth
