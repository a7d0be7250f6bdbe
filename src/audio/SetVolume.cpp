/*
 * Copies the player's music or effects volume onto one source every frame, so a changed setting is
 * heard without any notification.
 */
#include "audio/SetVolume.h"

#include "inventory/GameSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace velora {

void SetVolume::update() {
  engine::AudioSource* s = source.get();
  const GameSettings* settings = GameSettings::Instance(world());
  if (!s || !settings) return;
  s->setVolume(volumeType == VolumeType::Music ? settings->MusicVolume : settings->EffectsVolume);
}

} // namespace velora
