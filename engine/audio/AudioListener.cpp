/*
 * Registers the listener with the world's Audio module while it is enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::onEnable() { world().module<Audio>().add(*this); }
void AudioListener::onDisable() { world().module<Audio>().remove(*this); }

} // namespace engine
