#pragma once
// Plays one music track at a time on a looping source: a track of the current
// scene class, picked at random, with a fade out and in between tracks. Follows
// the scene changes; the settings screen over a scene never changes the track.
#include "audio/SceneClass.h"
#include "audio/TrackList.h"
#include "app/GameSystem.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace engine {
class AudioSource;
}

namespace velora {

struct MusicManagerSettings {
  /// Configuration; content, never freed during play.
  const TrackList* trackList = nullptr;
  /// s for a fade out or in.
  float fadeTime = 0.5f;
  SceneClass sceneClass = SceneClass::menu;
};

class MusicManager : public engine::WithSettings<GameSystem<MusicManager>, MusicManagerSettings> {
public:
  const Track* currentTrack = nullptr;
  /// [0, 1]; the run turns the music down at low speed.
  float SpeedVolumeModifier = 1.0f;
  float fadeVolumeMultiplier = 1.0f;
  const Track* nextTrack = nullptr;
  bool isFadingOut = false;

  void SetClass(SceneClass newSceneClass);
  /// The class of the active scene, then a new track.
  void ResetSceneClass();
  /// The class of a scene by its name; a name without one leaves the class as it is.
  void ResetSceneClass(std::string_view sceneName);
  const std::vector<Track>& GetTrackOptions() const;
  void PlayNewTrack();
  void PlayNewTrackWithFade(const Track& track);
  void OnSceneChange(const std::string& oldSceneName, const std::string& newSceneName);

  /// The looping source on this object; null when it has none.
  engine::AudioSource* audioSource();

  void update() override;
  void onDestroy() override;

protected:
  void AwakeSystem() override;

private:
  void ApplyTrackSettings();

  engine::Handle<engine::AudioSource> _audioSource;
  engine::Connection _sceneChangeListener;
  bool _trackListMissingLogged = false;
};

} // namespace velora
