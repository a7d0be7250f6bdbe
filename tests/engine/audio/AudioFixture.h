#pragma once
// A world with the audio service on the null back end (keeping its mix), one
// object with a source, and small clips made on the spot.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace audio_test {

inline constexpr int kRate = 44100;
inline constexpr float kFrame = 1.0f / 60.0f;

/// A mono clip of `seconds` holding a sine of `hz` (whole cycles, so it loops cleanly).
inline engine::AudioClipPtr sineClip(double seconds, double hz, float amplitude = 0.5f) {
  std::size_t n = static_cast<std::size_t>(seconds * kRate);
  double cycles = std::round(hz * seconds);
  std::vector<float> s(n);
  for (std::size_t i = 0; i < n; ++i)
    s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles * static_cast<double>(i) / n));
  return engine::AudioClip::create("sine", kRate, 1, std::move(s));
}

inline engine::AudioClipPtr constantClip(double seconds, float value, int channels = 1) {
  std::size_t n = static_cast<std::size_t>(seconds * kRate) * static_cast<std::size_t>(channels);
  return engine::AudioClip::create("constant", kRate, channels, std::vector<float>(n, value));
}

/// Largest |x[i+1] - x[i]| of one channel of an interleaved stereo mix, from frame `from` on.
inline float largestStep(const std::vector<float>& mix, int channel, std::size_t from = 0) {
  float worst = 0.0f;
  for (std::size_t i = from + 1; 2 * i + 1 < mix.size(); ++i)
    worst = std::max(worst, std::fabs(mix[2 * i + channel] - mix[2 * (i - 1) + channel]));
  return worst;
}

struct AudioWorld : ::testing::Test {
  engine::World world;
  engine::NullAudioBackend* backend = nullptr;
  engine::Audio* audio = nullptr;
  engine::GameObject* object = nullptr;
  engine::AudioSource* source = nullptr;

  void SetUp() override {
    auto b = std::make_unique<engine::NullAudioBackend>(kRate);
    backend = b.get();
    backend->keepMix(true);
    audio = &world.addModule(std::make_unique<engine::Audio>(world, std::move(b)));
    object = &world.createObject("Speaker");
    source = &object->addComponent<engine::AudioSource>();
    source->playOnAwake = false;
  }
  void run(double seconds) {
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) world.frame(kFrame);
  }
  const std::vector<float>& mix() const { return backend->keptMix(); }
};

} // namespace audio_test
