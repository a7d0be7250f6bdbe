/*
 * Works out the top speed and the volume factor that the engine and skid sounds share, so both
 * follow the same settings.
 */
#include "audio/CarSounds.h"

#include "audio/SoundManager.h"
#include "car/CarConfiguration.h"
#include "inventory/GameSettings.h"
#include "engine/core/World.h"

namespace velora {

float CarTopSpeed(const ICarController& car) {
  const CarConfiguration* c = car.GetCarConfiguration();
  return c ? c->GetMaxSpeed() : 0.0f;
}

float CarSoundVolume(engine::World& world) {
  const GameSettings* settings = GameSettings::Instance(world);
  const SoundManager* sounds = SoundManager::Instance(world);
  // A missing manager counts as 1. Effects at 0.5 with muffling at 0.1 give 0.05.
  return (settings ? settings->EffectsVolume : 1.0f) * (sounds ? sounds->VolumeMultiplierForMuffle : 1.0f);
}

} // namespace velora
