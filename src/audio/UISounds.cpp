/*
 * Turns an interface event into a one-shot clip by looking it up in soundMap, a copy of the
 * profile keyed by sound. The map is filled on awake, before the scene-change listener that reads
 * it is connected, and refilled ahead of each sound in a development build.
 */
#include "audio/UISounds.h"

#include "app/MySceneManager.h"
#include "audio/MasterVolumeManager.h"
#include "inventory/GameSettings.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"

#include <string>

namespace velora {

void UISounds::AwakeSystem() {
  ResetSoundMap();
  if (MySceneManager* scenes = MySceneManager::Instance(world()))
    _sceneChangeListener = scenes->onSceneChangeStart.connect([this] { PlaySound(UISound::sceneChange); });
}

void UISounds::ResetSoundMap() {
  soundMap.clear();
  // Without a profile the map stays empty, and PlaySound ends at its warning.
  if (!soundProfile) return;
  for (const UISoundInfo& info : soundProfile->sounds) {
    // Checked before the assignment below, which creates the entry and would make this true every
    // time.
    if (soundMap.contains(info.uiSound))
      engine::log::warning(soundProfile->name + " contains more than one definition for " +
                           std::string(ToString(info.uiSound)) + " sound.");
    soundMap[info.uiSound] = info;
    // A click is heard the moment it is played: a device may make it ahead.
    if (auto* audio = world().findModule<engine::Audio>()) audio->prepare(info.clip);
  }
}

void UISounds::PlaySound(UISound sound) {
  // Profile edits take effect at once while developing.
  if (engine::AppInfo::isDevelopmentBuild()) ResetSoundMap();
  auto found = soundMap.find(sound);
  if (found == soundMap.end()) {
    engine::log::warning("Could not find sound in current profile: " + std::string(ToString(sound)));
    return;
  }
  if (verbose) engine::log::info("Playing sound: " + std::string(ToString(sound)));
  if (!audioSource) return;
  const MasterVolumeManager* volumes = MasterVolumeManager::Instance(world());
  const GameSettings* settings = GameSettings::Instance(world());
  // A missing system counts as 1. Scale 0.5, master 0.8 and setting 0.5 give 0.2.
  const float scale = found->second.volumeScale * (volumes ? volumes->EffectVolume() : 1.0f) *
                      (settings ? settings->EffectsVolume : 1.0f);
  audioSource->playOneShot(found->second.clip, scale);
}

} // namespace velora
