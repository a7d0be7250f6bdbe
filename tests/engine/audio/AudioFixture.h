#pragma once
// A world with the audio service on the null back end (keeping its mix), one
// object with a source, and small clips made on the spot.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/audio/WavFile.h"
#include "support/TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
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
  /// Frames paced by the clock, for a device that plays in real time.
  void runPaced(int frames) {
    for (int i = 0; i < frames; ++i) {
      run(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
  }
};

/// OpenAL Soft's own file-writing device, standing in for speakers: `open` gives
/// its back end (null, with the reason, where OpenAL cannot make it), and what
/// it played is read back once the back end has gone.
class WaveDevice {
public:
  WaveDevice() : out_(dir_ / "device.wav"), conf_("ALSOFT_CONF", (dir_ / "alsoft.conf").string()) {
    testing_support::writeBytes(dir_ / "alsoft.conf", "[general]\ndrivers = wave\n[wave]\nfile = " + out_.string() + "\n");
  }
  std::unique_ptr<engine::AudioBackend> open(std::string& why) { return engine::createOpenALBackend(why); }
  /// False with the reason when the file holds nothing (OpenAL read its settings before this test).
  bool played(engine::WavData& wav, std::string& why) const {
    if (!engine::readWav(out_, wav, why)) return false;
    if (wav.frames() > 0) return true;
    why = "OpenAL read its settings earlier";
    return false;
  }

private:
  testing_support::TempFolder dir_;
  std::filesystem::path out_;
  testing_support::ScopedEnv conf_;
};

} // namespace audio_test
