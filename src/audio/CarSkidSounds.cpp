/*
 * Drives one looping channel per configured surface from the car's state. start leaves each
 * channel stopped and silent; from then on update decides when it plays and how loud. The drift
 * loudness is smoothed once per frame and shared by the surfaces, and each then maps it into the
 * range above its own MinVolume. Without a car or any channel, update does nothing.
 */
#include "audio/CarSkidSounds.h"

#include "audio/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace velora {

namespace math = engine::math;

float CarSkidSounds::DriftLoudness(bool drifting, float driftAngle) const {
  if (!drifting) return 0.0f;
  // Degrees to radians, and then times pi once more: with 90 the divisor is pi²/2.
  const float divisor = _driftAngleForMaxSkidSoundDegrees * math::kDeg2Rad * math::kPi;
  // A divisor of zero or less gives full loudness as soon as the car drifts.
  return math::lerp(_minSkidSoundVolume, 1.0f, divisor > 0.0f ? driftAngle / divisor : 1.0f);
}

void CarSkidSounds::start() {
  _carController = CarLink::OnObject(gameObject());
  _lastVolume = 0.0f;
  SoundManager* sounds = SoundManager::Instance(world());
  if (!sounds) {
    engine::log::warning("CarSkidSounds: no sound manager; the tyres are silent");
    return;
  }
  for (SkidSoundConfiguration& c : _skidSounds) {
    engine::AudioSource& source = sounds->GetSource(c.clip, gameObject());
    // Looped, so a long slide runs on without a gap where the clip would restart.
    source.loop = true;
    source.setVolume(0.0f);
    source.stop();
    c.channel = source;
  }
}

void CarSkidSounds::update() {
  ICarController* car = _carController.get();
  if (!car) return;
  // Without a sound manager there is no channel to drive: nothing to work out.
  if (std::none_of(_skidSounds.begin(), _skidSounds.end(), [](const SkidSoundConfiguration& c) { return c.channel.get(); }))
    return;
  const float dt = time().deltaTime();
  // Closes part of the gap each frame: at a lerp speed of 1 and 1/60 s, one sixtieth of it, so the
  // sound swells and fades instead of jumping.
  _lastVolume = math::lerp(_lastVolume, DriftLoudness(car->IsDrifting(), car->GetDriftAngle()), dt * _skidVolumeLerpSpeed);

  const engine::Vec3 velocity = car->GetVelocity();
  // Motion along the car's up axis is left out, so a bounce on the spot does not count as rolling.
  const float planeSpeed = math::magnitude(math::projectOnPlane(velocity, transform().up()));
  const bool rolling = car->IsGrounded() && planeSpeed >= _minSpeed;
  const float volume = CarSoundVolume(world());
  const std::array<SurfaceType, 4> surfaces = car->GetWheelSurfaceTypes();
  for (SkidSoundConfiguration& c : _skidSounds) {
    engine::AudioSource* channel = c.channel.get();
    if (!channel) continue;
    // With MinVolume 0.2 and a smoothed loudness of 0.5 this is 0.6 times the effects volume. A
    // car at rest keeps its loop running at zero.
    channel->setVolume((rolling ? math::lerp(c.MinVolume, 1.0f, _lastVolume) : 0.0f) * volume);
    const bool touching = std::find(surfaces.begin(), surfaces.end(), c.SurfaceType) != surfaces.end();
    // Acts only on a change, so a running loop is not started again every frame.
    if (touching && !channel->isPlaying()) channel->play();
    else if (!touching && channel->isPlaying()) channel->stop();
  }
}

} // namespace velora
