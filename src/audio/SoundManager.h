#pragma once
// Hands out the audio sources of the car's continuous sounds, and the muffling
// factor they all follow: down to a tenth while the game is paused, back to full
// on resume, smoothly and in real time (a paused game has a time scale of 0).
#include "Utils/Observable.h"
#include "app/GameSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace velora {

struct SoundManagerSettings {
  /// [0, 1]: the factor while muffled.
  float _muffledVolume = 0.1f;
  /// Per second.
  float _muffledVolumeLerpSpeed = 10.0f;
};

class SoundManager : public engine::WithSettings<GameSystem<SoundManager>, SoundManagerSettings> {
public:
  /// Set while the game is paused.
  ObservableBool muffled;
  /// [0, 1]; the car sounds multiply their volume by it.
  float VolumeMultiplierForMuffle = 1.0f;

  /// A new source on `parent` holding `clip`, not playing, at the master effects
  /// volume. Every call adds one; sources are not reused.
  engine::AudioSource& GetSource(engine::AudioClipPtr clip, engine::GameObject& parent);
  /// Forgets the sources that have been destroyed.
  void RemoveDeadSources();
  std::size_t SourceCount() const { return _sources.size(); }

  void AwakeSystem() override;
  void start() override;
  void update() override;

private:
  std::vector<engine::Handle<engine::AudioSource>> _sources;
  engine::Connection _sceneReplacingListener;
};

} // namespace velora
