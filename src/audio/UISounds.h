#pragma once
// Plays the interface's short sounds (car switch, purchase, scene change, pause
// ...) from a sound profile, one-shot over whatever is already playing.
#include "app/GameSystem.h"
#include "audio/UISoundProfile.h"

#include "engine/core/Event.h"

#include <map>

namespace engine {
class AudioSource;
}

namespace velora {

struct UISoundsSettings {
  /// The source the sounds play on (configuration).
  engine::Handle<engine::AudioSource> audioSource;
  /// Configuration; content, never freed during play.
  const UISoundProfile* soundProfile = nullptr;
  bool verbose = false;
};

class UISounds : public engine::WithSettings<GameSystem<UISounds>, UISoundsSettings> {
public:
  std::map<UISound, UISoundInfo> soundMap;

  /// Plays the profile's clip for the sound; a sound the profile lacks logs a warning.
  void PlaySound(UISound sound);
  /// Rebuilds soundMap from the profile; a sound defined twice warns, the later wins.
  void ResetSoundMap();

protected:
  void AwakeSystem() override;

private:
  engine::Connection _sceneChangeListener;
};

} // namespace velora
