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

class WindSounds : public engine::Component {
public:
  WindSounds() = default;
  WindSounds(const WindSounds& o)
      : engine::Component(o), _windSound(o._windSound), _maxWindVolume(o._maxWindVolume),
        _pitchBendMultiplier(o._pitchBendMultiplier), _pitchShift(o._pitchShift),
        _maxSpeedPullCenter(o._maxSpeedPullCenter), _maxSpeedPullForce(o._maxSpeedPullForce) {}

  engine::AudioClipPtr _windSound;
  float _maxWindVolume = 0.8f;
  float _pitchBendMultiplier = 1.0f;
  float _pitchShift = -0.2f;
  /// m/s.
  float _maxSpeedPullCenter = 200.0f;
  float _maxSpeedPullForce = 0.5f;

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
