#pragma once
// The game's systems in a world whose sound is mixed into memory, a stand-in car
// whose speed, drift and wheels a test sets, and small clips made on the spot.
#include "app/SystemsFixture.h"
#include "audio/SoundManager.h"
#include "car/CarConfiguration.h"
#include "car/FakeCar.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace audio_test {

inline constexpr float kFrame = 1.0f / 60.0f;

/// A mono clip holding one value throughout: a mix's level tells which clip played.
inline engine::AudioClipPtr levelClip(float value, double seconds = 2.0, const char* name = "level") {
  return engine::AudioClip::create(name, 44100, 1, std::vector<float>(static_cast<std::size_t>(seconds * 44100), value));
}

using testing_support::FakeCar;

/// The systems, the sound kept in memory.
class AudioSystems : public ::testing::Test {
protected:
  AudioSystems() {
    auto backend = std::make_unique<engine::NullAudioBackend>();
    mixer = backend.get();
    mixer->keepMix(true);
    world.module<engine::Audio>().setBackend(std::move(backend));
  }
  void run(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) world.frame(kFrame);
  }
  /// A stand-in car with the given top speed and pitch range, inactive until `make` activates it.
  engine::GameObject& carObject(float topSpeed = 50.0f) {
    config.MaxDrivetrainSpeed = topSpeed;
    config.MinPitch = 0.6f;
    config.MaxPitch = 1.8f;
    config.IdleSound = std::const_pointer_cast<engine::AudioClip>(levelClip(0.1f, 2.0, "engine"));
    engine::GameObject& o = world.createObject("Car");
    o.setActive(false);
    o.addComponent<engine::RigidBody>().setKinematic(true);
    car = &o.addComponent<FakeCar>();
    car->configuration = &config;
    return o;
  }
  velora::SoundManager& sounds() { return w.system<velora::SoundManager>(); }

  testing_support::SystemsWorld w;
  engine::World& world = w.world();
  engine::NullAudioBackend* mixer = nullptr;
  velora::CarConfiguration config;
  FakeCar* car = nullptr;
};

} // namespace audio_test
