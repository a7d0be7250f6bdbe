/*
 * Takes a source for the wind clip from the sound manager at creation, silent at first, then sets
 * it looping and reshapes its volume and pitch from the car's speed each frame. The body on this
 * object is used only to reach its car; with no source or no car, update leaves everything alone.
 */
#include "audio/WindSounds.h"

#include "audio/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace velora {

namespace math = engine::math;

engine::AudioSource* WindSounds::WindSource() const { return _windSource.get(); }

void WindSounds::awake() {
  _rigidBody = gameObject().getComponent<engine::RigidBody>();
  if (engine::RigidBody* body = _rigidBody.get()) _car = CarLink::OnObject(body->gameObject());
  SoundManager* sounds = SoundManager::Instance(world());
  if (!sounds) {
    engine::log::warning("WindSounds: no sound manager; the wind is silent");
    return;
  }
  engine::AudioSource& source = sounds->GetSource(_windSound, gameObject());
  source.setVolume(0.0f);
  _windSource = source;
}

void WindSounds::start() {
  if (engine::AudioSource* source = _windSource.get()) {
    source->play();
    source->loop = true;
  }
}

void WindSounds::update() {
  engine::AudioSource* source = _windSource.get();
  ICarController* car = _car.get();
  if (!source || !car) return;
  if (!source->enabled()) source->setEnabled(true);
  if (!source->isPlaying()) source->play();
  // With the default pulls, a top speed of 100 m/s gives a reference of 150. At 75 m/s x is 0.5,
  // so the volume is 0.4 before the car sound setting and the pitch 0.3.
  const float pull = math::lerp(CarTopSpeed(*car), _maxSpeedPullCenter, _maxSpeedPullForce);
  const float x = pull > 0.0f ? math::magnitude(car->GetVelocity()) / pull : 0.0f;
  source->setVolume(std::clamp(x * _maxWindVolume, 0.0f, 1.0f) * CarSoundVolume(world()));
  source->setPitch(std::clamp(x * _pitchBendMultiplier + _pitchShift, 0.0f, 1.0f));
}

} // namespace velora
