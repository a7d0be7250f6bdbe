#include "game/RunAudio.h"

#include "engine/core/World.h"

// The music and sound systems land separately from the run; until they do, these
// calls have nothing to reach.
#if __has_include("audio/MusicManager.h")
#include "audio/MusicManager.h"
#define VELORA_HAS_MUSIC 1
#endif
#if __has_include("audio/SoundManager.h")
#include "audio/SoundManager.h"
#define VELORA_HAS_SOUND 1
#endif
#if __has_include("audio/UISounds.h")
#include "audio/UISounds.h"
#define VELORA_HAS_UI_SOUNDS 1
#endif

namespace velora::RunAudio {

void SetMusicSpeedVolume([[maybe_unused]] engine::World& world, [[maybe_unused]] float modifier) {
#ifdef VELORA_HAS_MUSIC
  if (MusicManager* music = MusicManager::Instance(world)) music->SpeedVolumeModifier = modifier;
#endif
}

void SetGameOverMusic([[maybe_unused]] engine::World& world, [[maybe_unused]] bool gameOver) {
#ifdef VELORA_HAS_MUSIC
  if (MusicManager* music = MusicManager::Instance(world)) {
    if (gameOver) music->SetClass(SceneClass::gameOver);
    else music->ResetSceneClass();
  }
#endif
}

void SetMuffled([[maybe_unused]] engine::World& world, [[maybe_unused]] bool muffled) {
#ifdef VELORA_HAS_SOUND
  if (SoundManager* sound = SoundManager::Instance(world)) sound->muffled.SetValue(muffled);
#endif
}

void PlayPauseSound([[maybe_unused]] engine::World& world, [[maybe_unused]] bool pause) {
#ifdef VELORA_HAS_UI_SOUNDS
  if (UISounds* sounds = UISounds::Instance(world)) sounds->PlaySound(pause ? UISound::pause : UISound::resume);
#endif
}

} // namespace velora::RunAudio
