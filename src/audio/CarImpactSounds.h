#pragma once
// The car's knocks: an impact when it hits something hard enough (the crash into
// a wall that ends a run), louder the harder the hit, and a lighter knock when it
// sends a prop flying. Both are one-shots on a channel from the sound manager,
// scaled like every car sound by the effects volume and the muffle.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class AudioSource;
class RigidBody;
} // namespace engine

namespace velora {

struct CarImpactSoundsSettings {
  engine::AudioClipPtr _impactClip;
  engine::AudioClipPtr _knockClip;
  /// What the car crashes into, and what it knocks over.
  engine::LayerMask _impactLayers;
  engine::LayerMask _knockLayers;
  /// (N s)/kg: the impulse per unit of the car's mass (the speed it loses to the
  /// hit) at which an impact is first heard, at `_minImpactVolume`, and at which it
  /// is at its loudest.
  float _minImpactImpulse = 0.3f;
  float _fullImpactImpulse = 4.0f;
  /// [0, 1]: even a glancing crash is plainly heard.
  float _minImpactVolume = 0.55f;
  /// N s: the impulse on a prop at which its knock is first heard, and at its loudest.
  float _minKnockImpulse = 2.0f;
  float _fullKnockImpulse = 60.0f;
  /// [0, 1]: a knock at its loudest; a prop is light, so it stays well under an impact.
  float _maxKnockVolume = 0.45f;
  /// s: contacts this close after a sound of the same kind are the same hit.
  float _minInterval = 0.12f;
};

class CarImpactSounds : public engine::WithSettings<engine::Component, CarImpactSoundsSettings> {
public:
  /// [0, 1]: the level of an impact of this impulse per unit of mass (0: not heard).
  float ImpactVolume(float impulsePerMass) const;
  /// [0, 1]: the level of a knock of this impulse (0: not heard).
  float KnockVolume(float impulse) const;
  engine::AudioSource* Channel() const;

  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;

private:
  engine::Handle<engine::AudioSource> _channel;
  engine::Handle<engine::RigidBody> _rigidBody;
  double _lastImpact = -1e9, _lastKnock = -1e9;
};

} // namespace velora
