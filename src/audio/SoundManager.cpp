#include "audio/SoundManager.h"

#include "app/MySceneManager.h"
#include "audio/MasterVolumeManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace velora {

engine::AudioSource& SoundManager::GetSource(engine::AudioClipPtr clip, engine::GameObject& parent) {
  RemoveDeadSources();
  auto& source = parent.addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  const MasterVolumeManager* volumes = MasterVolumeManager::Instance(world());
  source.setVolume(volumes ? volumes->EffectVolume() : 1.0f);
  // The car's sounds start with it: a device may make them ahead.
  world().module<engine::Audio>().prepare(clip);
  source.setClip(std::move(clip));
  _sources.emplace_back(source);
  return source;
}

void SoundManager::RemoveDeadSources() {
  std::erase_if(_sources, [](const engine::Handle<engine::AudioSource>& s) { return !s; });
}

void SoundManager::AwakeSystem() {
  // However the player left a paused stage, the next scene is heard in full.
  if (MySceneManager* scenes = MySceneManager::Instance(world()))
    _sceneReplacingListener = scenes->onSceneReplacing.connect([this] { muffled.SetValue(false); });
}

void SoundManager::start() { muffled = false; }

void SoundManager::update() {
  const float target = muffled.Value() ? _muffledVolume : 1.0f;
  // At 10 per second a frame of 1/60 s closes a sixth of the gap: from 1 towards 0.1 gives 0.85.
  VolumeMultiplierForMuffle =
      engine::math::lerp(VolumeMultiplierForMuffle, target, time().unscaledDeltaTime() * _muffledVolumeLerpSpeed);
}

} // namespace velora
