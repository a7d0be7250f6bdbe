#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kAttackSeconds = 0.001f;
constexpr float kReleaseSeconds = 0.25f;

/// Above the threshold a sample is bent towards the ceiling, never reaching it.
float softKnee(float x) {
  const float a = std::fabs(x);
  if (a <= Limiter::kThreshold || !std::isfinite(x)) return std::isfinite(x) ? x : 0.0f;
  constexpr float room = Limiter::kCeiling - Limiter::kThreshold;
  const float bent = Limiter::kThreshold + room * std::tanh((a - Limiter::kThreshold) / room);
  return std::copysign(bent, x);
}

} // namespace

Limiter::Limiter(int sampleRate)
    : attack_(1.0f - std::exp(-1.0f / (kAttackSeconds * static_cast<float>(std::max(1, sampleRate))))),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void Limiter::process(std::span<float> stereo) {
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    float& l = stereo[i];
    float& r = stereo[i + 1];
    const float level = std::max(std::fabs(l), std::fabs(r));
    // The gain that would bring this sample to the threshold; 1 when it is under it.
    const float wanted = level > kThreshold ? kThreshold / level : 1.0f;
    gain_ += (wanted - gain_) * (wanted < gain_ ? attack_ : release_);
    l = softKnee(l * gain_);
    r = softKnee(r * gain_);
  }
}

} // namespace engine
