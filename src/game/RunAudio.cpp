/*
 * Passes a run's requests on to the music, sound and interface sound managers, each looked up in
 * the given world on every call, so no pointer is kept between calls. The volume modifier and the
 * muffle keep their last value, so callers must reset them when a run ends.
 */
#include "game/RunAudio.h"

#include "engine/core/World.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/UISounds.h"

namespace velora::RunAudio {

void SetMusicSpeedVolume(engine::World& world, float modifier) {
  if (MusicManager* music = MusicManager::Instance(world)) music->SpeedVolumeModifier = modifier;
}

void SetGameOverMusic(engine::World& world, bool gameOver) {
  if (MusicManager* music = MusicManager::Instance(world)) {
    if (gameOver) music->SetClass(SceneClass::gameOver);
    else music->ResetSceneClass();
  }
}

void SetMuffled(engine::World& world, bool muffled) {
  if (SoundManager* sound = SoundManager::Instance(world)) sound->muffled.SetValue(muffled);
}

void PlayPauseSound(engine::World& world, bool pause) {
  if (UISounds* sounds = UISounds::Instance(world)) sounds->PlaySound(pause ? UISound::pause : UISound::resume);
}

} // namespace velora::RunAudio
