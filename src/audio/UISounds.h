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

class UISounds : public GameSystem<UISounds> {
public:
  UISounds() = default;
  UISounds(const UISounds& o)
      : GameSystem<UISounds>(o), audioSource(o.audioSource), soundProfile(o.soundProfile), verbose(o.verbose) {}

  /// The source the sounds play on (configuration).
  engine::Handle<engine::AudioSource> audioSource;
  /// Configuration; content, never freed during play.
  const UISoundProfile* soundProfile = nullptr;
  bool verbose = false;
  std::map<UISound, UISoundInfo> soundMap;

  /// Plays the profile's clip for the sound; a sound the profile lacks logs a warning.
  void PlaySound(UISound sound);
  /// Rebuilds soundMap from the profile; a sound defined twice warns, the later wins.
  void ResetSoundMap();

  void remapReferences(const engine::ObjectRemap& remap) override;

protected:
  void AwakeSystem() override;

private:
  engine::Connection _sceneChangeListener;
};

} // namespace velora
