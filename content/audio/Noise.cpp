/*
 * Turns a splitMix64 sequence into white samples and, for pink and brown, runs them through
 * filters whose memory is kept in b_. An object keeps one colour for life, so the two filters can
 * share that memory.
 */
#include "content/audio/Noise.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace content::synth {

Noise::Noise(std::uint64_t seed, NoiseColor color) : state_(seed), color_(color) {}

float Noise::white() {
  std::uint64_t bits = engine::splitMix64(state_);
  // The top 53 bits, as many as a double holds exactly, are scaled by 2 / 2^53 and shifted down: 0
  // gives -1, 2^52 gives 0.
  return static_cast<float>(static_cast<double>(bits >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

float Noise::next() {
  float w = white();
  switch (color_) {
    case NoiseColor::white: return w;
    case NoiseColor::pink: {
      // Paul Kellet's refined pink filter; the sum peaks near 5.
      b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
      b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
      b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
      b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
      b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
      b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
      float p = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
      b_[6] = w * 0.115926f;
      return std::clamp(p * 0.2f, -1.0f, 1.0f);
    }
    case NoiseColor::brown: {
      // Leaky integration keeps it from wandering off.
      b_[0] = (b_[0] + 0.02f * w) / 1.02f;
      return std::clamp(b_[0] * 3.5f, -1.0f, 1.0f);
    }
  }
  return w;
}

} // namespace content::synth
