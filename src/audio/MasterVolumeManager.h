#pragma once
// Three configured volume factors: everything, the music, the effects.
#include "app/GameSystem.h"

namespace velora {

struct MasterVolumeManagerSettings {
  /// [0, 1] each.
  float masterVolume = 1.0f;
  float musicVolume = 1.0f;
  float effectVolume = 1.0f;
};

class MasterVolumeManager : public engine::WithSettings<GameSystem<MasterVolumeManager>, MasterVolumeManagerSettings> {
public:
  float MasterVolume() const { return masterVolume; }
  // A master of 0.5 and music at 0.8 give 0.4.
  float MusicVolume() const { return masterVolume * musicVolume; }
  float EffectVolume() const { return masterVolume * effectVolume; }
};

} // namespace velora
