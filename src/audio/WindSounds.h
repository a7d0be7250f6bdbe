#pragma once
// The rush of air round the car: a looping wind clip whose volume and pitch
// follow the speed.
#include "audio/CarSounds.h"
#include "car/CarLink.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class RigidBody;
} // namespace engine

namespace velora {

struct WindSoundsSettings {
  engine::AudioClipPtr _windSound;
  float _maxWindVolume = 0.8f;
  float _pitchBendMultiplier = 1.0f;
  float _pitchShift = -0.2f;
  /// m/s.
  float _maxSpeedPullCenter = 200.0f;
  float _maxSpeedPullForce = 0.5f;
};

class WindSounds : public engine::WithSettings<engine::Component, WindSoundsSettings> {
public:
  engine::AudioSource* WindSource() const;

  void awake() override;
  void start() override;
  void update() override;

private:
  engine::Handle<engine::RigidBody> _rigidBody;
  CarLink _car;
  engine::Handle<engine::AudioSource> _windSource;
};

} // namespace velora
