#pragma once
// The tyres' sound: one loop per road surface, playing while any wheel is on that
// surface, louder the wider the drift, silent in the air and at a standstill.
#include "audio/CarSounds.h"
#include "car/CarLink.h"
#include "car/SurfaceType.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace velora {

struct CarSkidSoundsSettings {
  struct SkidSoundConfiguration {
    velora::SurfaceType SurfaceType = SurfaceType::tarmac;
    engine::AudioClipPtr clip;
    /// [0, 1]: the loudness at zero drift.
    float MinVolume = 0.0f;
    /// Filled before the first frame.
    engine::Handle<engine::AudioSource> channel;
  };

  /// Per second.
  float _skidVolumeLerpSpeed = 1.0f;
  std::vector<SkidSoundConfiguration> _skidSounds;
  /// m/s within the car's own plane below which the tyres are silent.
  float _minSpeed = 1.0f;
  float _minSkidSoundVolume = 0.25f;
  float _driftAngleForMaxSkidSoundDegrees = 90.0f;
};

class CarSkidSounds : public engine::WithSettings<engine::Component, CarSkidSoundsSettings> {
public:
  /// Smoothed drift loudness, [0, 1].
  float _lastVolume = 0.0f;

  /// The drift loudness D for a drift angle (rad), before smoothing.
  float DriftLoudness(bool drifting, float driftAngle) const;

  void start() override;
  void update() override;

private:
  CarLink _carController;
};

} // namespace velora
