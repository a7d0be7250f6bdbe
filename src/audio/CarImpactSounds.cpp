/*
 * Turns collisions into one-shot sounds. start gets one channel that both kinds of hit share;
 * without it, later callbacks do nothing. A contact is sorted by layer, graded by ImpactVolume or
 * KnockVolume, and dropped if it is too soft or too soon after the last sound of its kind. Each
 * kind keeps its own clock, so a knock never holds back a crash.
 */
#include "audio/CarImpactSounds.h"

#include "audio/CarSounds.h"
#include "audio/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace velora {

namespace math = engine::math;

float CarImpactSounds::ImpactVolume(float perMass) const {
  if (!(perMass >= _minImpactImpulse)) return 0.0f;
  return math::lerp(_minImpactVolume, 1.0f, math::inverseLerp(_minImpactImpulse, _fullImpactImpulse, perMass));
}

float CarImpactSounds::KnockVolume(float impulse) const {
  if (!(impulse >= _minKnockImpulse)) return 0.0f;
  // Even a soft knock is heard; a hard one is louder, never loud.
  return _maxKnockVolume * math::lerp(0.35f, 1.0f, math::inverseLerp(_minKnockImpulse, _fullKnockImpulse, impulse));
}

engine::AudioSource* CarImpactSounds::Channel() const { return _channel.get(); }

void CarImpactSounds::start() {
  _rigidBody = getComponent<engine::RigidBody>();
  SoundManager* sounds = SoundManager::Instance(world());
  if (!sounds) {
    engine::log::warning("CarImpactSounds: no sound manager; the car's knocks are silent");
    return;
  }
  _channel = sounds->GetSource(_impactClip, gameObject());
  // A crash is heard the moment it happens: nothing may be left to make then.
  world().module<engine::Audio>().prepare(_knockClip);
}

void CarImpactSounds::update() {
  // One-shots play at the channel's volume: the effects setting and the muffle, now.
  if (engine::AudioSource* channel = _channel.get()) channel->setVolume(CarSoundVolume(world()));
}

void CarImpactSounds::onCollisionEnter(const engine::Collision& collision) {
  engine::AudioSource* channel = _channel.get();
  if (!channel || !collision.collider) return;
  const int layer = collision.gameObject().layer();
  const double now = time().time();
  // Impact layers are tested first: a layer in both masks counts as an impact, even one too soft
  // to hear.
  if (_impactLayers.contains(layer)) {
    const float mass = _rigidBody ? _rigidBody->mass() : 1.0f;
    // A mass of zero or less leaves the impulse undivided.
    const float volume = ImpactVolume(mass > 0.0f ? collision.impulse / mass : collision.impulse);
    if (volume <= 0.0f || now - _lastImpact < _minInterval) return;
    // Set only when a sound plays, so contacts that were dropped do not prolong the silence.
    _lastImpact = now;
    channel->setVolume(CarSoundVolume(world()));
    channel->playOneShot(_impactClip, volume);
  } else if (_knockLayers.contains(layer)) {
    const float volume = KnockVolume(collision.impulse);
    if (volume <= 0.0f || now - _lastKnock < _minInterval) return;
    _lastKnock = now;
    channel->setVolume(CarSoundVolume(world()));
    channel->playOneShot(_knockClip, volume);
  }
}

} // namespace velora
