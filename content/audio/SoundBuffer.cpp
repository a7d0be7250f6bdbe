/*
 * Holds a sound as one vector of interleaved floats and shapes it in place. A sound usually starts
 * as silence of a fixed length, is filled through mix() or at(), is shaped by the fades,
 * crossfadeLoop() and normalize(), and leaves through toClip(). Only crossfadeLoop() changes the
 * length; the other shaping methods scale or add to samples that already exist. The measuring
 * methods leave the samples alone and give 0 for an empty sound.
 */
#include "content/audio/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::synth {

// Any channel count but 2 becomes mono. The vector is sized from the corrected channels_, which
// works because channels_ is declared before samples_.
SoundBuffer::SoundBuffer(std::size_t frames, int channels, int sampleRate)
    : rate_(sampleRate), channels_(channels == 2 ? 2 : 1), samples_(frames * static_cast<std::size_t>(channels_)) {}

SoundBuffer SoundBuffer::ofSeconds(double seconds, int channels, int sampleRate) {
  return SoundBuffer(static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * sampleRate)), channels, sampleRate);
}

void SoundBuffer::mix(const SoundBuffer& other, std::size_t start, float gain, float pan, bool wrap) {
  const std::size_t n = frames(), m = other.frames();
  // An empty target must leave here, since the wrap below takes a remainder by n.
  if (n == 0 || m == 0) return;
  float gl = gain, gr = gain;
  if (other.channels_ == 1 && channels_ == 2) {
    // Maps pan from [-1, 1] to an angle from 0 to a quarter turn, so the squares of both gains add
    // up to gain squared. Pan -1 is left only; pan 0 gives each side about 0.707 of the gain.
    float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    gl = gain * std::cos(a);
    gr = gain * std::sin(a);
  }
  for (std::size_t i = 0; i < m; ++i) {
    std::size_t f = start + i;
    if (f >= n) {
      if (!wrap) break;
      // A remainder rather than one subtraction, so a start beyond the end or a sound several
      // times longer than the loop still lands inside.
      f %= n;
    }
    if (channels_ == 1) {
      float s = other.channels_ == 1 ? other.at(i) : 0.5f * (other.at(i, 0) + other.at(i, 1));
      at(f) += s * gain;
    } else if (other.channels_ == 1) {
      at(f, 0) += other.at(i) * gl;
      at(f, 1) += other.at(i) * gr;
    } else {
      // Stereo into stereo keeps its own image: pan has no effect here.
      at(f, 0) += other.at(i, 0) * gain;
      at(f, 1) += other.at(i, 1) * gain;
    }
  }
}

void SoundBuffer::scale(float gain) {
  for (float& s : samples_) s *= gain;
}

void SoundBuffer::normalize(float target) {
  float p = peak();
  if (p > 0.0f) scale(target / p);
}

void SoundBuffer::fadeIn(double seconds) {
  std::size_t n = std::min(frames(), static_cast<std::size_t>(seconds * rate_));
  for (std::size_t i = 0; i < n; ++i)
    for (int c = 0; c < channels_; ++c) at(i, c) *= static_cast<float>(i) / static_cast<float>(n);
}

void SoundBuffer::fadeOut(double seconds) {
  std::size_t total = frames();
  std::size_t n = std::min(total, static_cast<std::size_t>(seconds * rate_));
  // Counts backwards from the end, so the last frame is multiplied by 0 and the earliest faded one
  // by (n - 1) / n.
  for (std::size_t i = 0; i < n; ++i)
    for (int c = 0; c < channels_; ++c) at(total - 1 - i, c) *= static_cast<float>(i) / static_cast<float>(n);
}

void SoundBuffer::crossfadeLoop(std::size_t loopFrames) {
  const std::size_t total = frames();
  if (loopFrames == 0 || loopFrames >= total) return;
  // The fade can be no longer than the spare tail or the loop itself. With 10 frames and a loop of
  // 8 it is 2: frames 8 and 9 are blended into 0 and 1. Frame 0 is then mostly old frame 8, the
  // natural successor of frame 7, where the loop ends.
  const std::size_t fade = std::min(total - loopFrames, loopFrames);
  // Equal power: the overlapping parts are unrelated (noise), so their powers add.
  constexpr float kHalfPi = 0.5f * std::numbers::pi_v<float>;
  for (std::size_t i = 0; i < fade; ++i) {
    float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
    float in = std::sin(t * kHalfPi), out = std::cos(t * kHalfPi);
    for (int c = 0; c < channels_; ++c) at(i, c) = at(i, c) * in + at(loopFrames + i, c) * out;
  }
  // Cut only now, because the blend reads the frames past the loop.
  samples_.resize(loopFrames * static_cast<std::size_t>(channels_));
}

float SoundBuffer::peak() const {
  float p = 0.0f;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

float SoundBuffer::rms() const {
  if (samples_.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

float SoundBuffer::largestStep() const {
  float worst = 0.0f;
  for (std::size_t i = 1; i < frames(); ++i)
    for (int c = 0; c < channels_; ++c) worst = std::max(worst, std::fabs(at(i, c) - at(i - 1, c)));
  return worst;
}

float SoundBuffer::loopStep() const {
  if (frames() < 2) return 0.0f;
  float worst = 0.0f;
  for (int c = 0; c < channels_; ++c) worst = std::max(worst, std::fabs(at(0, c) - at(frames() - 1, c)));
  return worst;
}

float SoundBuffer::stepsNearLoopPoint(std::size_t n) const {
  const std::size_t total = frames();
  // Half the length at most, so the two sides never overlap and total - i - 1 stays in range.
  n = std::min(n, total / 2);
  float worst = 0.0f;
  for (std::size_t i = 1; i < n; ++i)
    for (int c = 0; c < channels_; ++c) {
      worst = std::max(worst, std::fabs(at(i, c) - at(i - 1, c)));
      worst = std::max(worst, std::fabs(at(total - i, c) - at(total - i - 1, c)));
    }
  return worst;
}

engine::AudioClipPtr SoundBuffer::toClip(std::string name) const& {
  return engine::AudioClip::create(std::move(name), rate_, channels_, samples_);
}

// Gives its samples away, so the buffer must not be counted on to hold the sound afterwards.
engine::AudioClipPtr SoundBuffer::toClip(std::string name) && {
  return engine::AudioClip::create(std::move(name), rate_, channels_, std::move(samples_));
}

// Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float midiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

} // namespace content::synth
