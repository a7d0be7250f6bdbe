/*
 * Holds the configured volumes that the music, the interface sounds and new car sources read. The
 * products are worked out on each call, so a changed factor counts from the next read.
 */
#pragma once
// Three configured volume factors: everything, the music, the effects.
#include "app/GameSystem.h"

namespace velora {

class MasterVolumeManager : public GameSystem<MasterVolumeManager> {
public:
  MasterVolumeManager() = default;
  MasterVolumeManager(const MasterVolumeManager& o)
      : GameSystem<MasterVolumeManager>(o), masterVolume(o.masterVolume), musicVolume(o.musicVolume),
        effectVolume(o.effectVolume) {}

  /// [0, 1] each.
  float masterVolume = 1.0f;
  float musicVolume = 1.0f;
  float effectVolume = 1.0f;

  float MasterVolume() const { return masterVolume; }
  // A master of 0.5 and music at 0.8 give 0.4.
  float MusicVolume() const { return masterVolume * musicVolume; }
  float EffectVolume() const { return masterVolume * effectVolume; }
};

} // namespace velora
