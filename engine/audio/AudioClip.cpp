/*
 * Checks raw PCM data and wraps it in an immutable shared clip, so that readers can rely on whole,
 * finite frames within [-1, 1].
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

AudioClipPtr AudioClip::create(std::string name, int sampleRate, int channels, std::vector<float> samples) {
  auto fail = [&name](const std::string& why) {
    log::error("Audio: clip '" + name + "' " + why + "; it plays as silence");
    return AudioClipPtr();
  };
  if (channels != 1 && channels != 2) return fail("has " + std::to_string(channels) + " channels (1 or 2 only)");
  if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
    return fail("has a sample rate of " + std::to_string(sampleRate) + " Hz (" + std::to_string(kMinSampleRate) +
                " to " + std::to_string(kMaxSampleRate) + " only)");
  if (samples.empty()) return fail("has no samples");
  // The channel count is known to be 1 or 2 by now, so the modulo cannot divide by zero. Seven
  // stereo samples leave a remainder of 1 and are refused.
  if (samples.size() % static_cast<std::size_t>(channels) != 0)
    return fail("has " + std::to_string(samples.size()) + " samples, not whole frames of " + std::to_string(channels));
  for (float& s : samples) {
    // NaN compares false with both limits, so only this test catches it.
    if (!std::isfinite(s)) s = 0.0f;
    else if (s > 1.0f) s = 1.0f;
    else if (s < -1.0f) s = -1.0f;
  }
  return AudioClipPtr(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

} // namespace engine
