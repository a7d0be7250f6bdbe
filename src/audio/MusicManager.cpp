/*
 * Picks a track for the current scene class and fades over to it on a single audio source. A scene
 * change or a direct call sets the class, PlayNewTrack chooses among its tracks, and
 * PlayNewTrackWithFade only records the choice. update then does the work: it fades the old track
 * to silence, swaps at zero and fades the new one in. The tracks are held by pointer into the
 * track list, so that storage must stay in place while they are in use.
 */
#include "audio/MusicManager.h"

#include "audio/MasterVolumeManager.h"
#include "app/MySceneManager.h"
#include "app/RandomHelper.h"
#include "inventory/GameSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace velora {
namespace {

struct SceneMusic {
  const char* scene;
  SceneClass sceneClass;
};
constexpr SceneMusic kSceneMusic[] = {
    {"tutorial", SceneClass::tutorial}, {"forest", SceneClass::forest},       {"wangan", SceneClass::wangan},
    {"grassrally", SceneClass::rally},  {"industrial", SceneClass::indusso},  {"dock", SceneClass::dock},
    {"vaporwave", SceneClass::vaporwave}, {"canyon", SceneClass::canyon},     {"tokyo2", SceneClass::tokyo},
    {"raceway", SceneClass::raceway},
};

// GetTrackOptions returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<Track> kNoTracks;

} // namespace

engine::AudioSource* MusicManager::audioSource() {
  // Looked up once; again only if the source has gone.
  if (!_audioSource) _audioSource = gameObject().getComponent<engine::AudioSource>();
  return _audioSource.get();
}

void MusicManager::AwakeSystem() {
  // Both systems are asked for before anything else is touched, so a start-up that ends here has
  // changed nothing and can be run again.
  MySceneManager& scenes = MySceneManager::Require(world());
  RandomHelper::Require(world());
  if (!trackList && !_trackListMissingLogged) {
    engine::log::error("MusicManager: no track list; there will be no music");
    // Start-up may run more than once; the flag keeps the error to a single line.
    _trackListMissingLogged = true;
  }
  if (engine::AudioSource* source = audioSource()) {
    source->loop = true;
    source->playOnAwake = false;
  }
  PlayNewTrack();
  _sceneChangeListener = scenes.onSceneChangeOldNew.connect(
      [this](const std::string& oldName, const std::string& newName) { OnSceneChange(oldName, newName); });
}

void MusicManager::SetClass(SceneClass newSceneClass) {
  sceneClass = newSceneClass;
  PlayNewTrack();
}

void MusicManager::ResetSceneClass() {
  if (const MySceneManager* scenes = MySceneManager::Instance(world()))
    ResetSceneClass(engine::toLower(scenes->ActiveSceneName()));
  PlayNewTrack();
}

// Expects a lower-case name. One that is not in the table, "menu" among them, leaves the class as
// it was.
void MusicManager::ResetSceneClass(std::string_view sceneName) {
  for (const SceneMusic& m : kSceneMusic)
    if (sceneName == m.scene) {
      sceneClass = m.sceneClass;
      return;
    }
}

const std::vector<Track>& MusicManager::GetTrackOptions() const {
  return trackList ? trackList->GetTracksForSceneClass(sceneClass) : kNoTracks;
}

void MusicManager::PlayNewTrack() {
  const std::vector<Track>& options = GetTrackOptions();
  if (options.empty()) {
    if (engine::AudioSource* source = audioSource()) source->pause();
    return;
  }
  RandomHelper* random = RandomHelper::Instance(world());
  // The choice may fall on the track already playing, which then simply carries on.
  const Track& track = random ? random->RandomUtil().RandomChoice(options) : options.front();
  PlayNewTrackWithFade(track);
}

void MusicManager::PlayNewTrackWithFade(const Track& track) {
  if (&track == nextTrack) return;
  // During a fade-out this only changes the target: the fade goes on from its present level and
  // the latest choice wins.
  nextTrack = &track;
  isFadingOut = true;
}

void MusicManager::OnSceneChange(const std::string& oldSceneName, const std::string& newSceneName) {
  const std::string oldName = engine::toLower(oldSceneName), newName = engine::toLower(newSceneName);
  // The settings screen comes and goes over a scene; its music carries on.
  if (oldName == "settings" || newName == "settings") return;
  const SceneClass before = sceneClass;
  if (newName == "menu") sceneClass = SceneClass::menu;
  else ResetSceneClass(newName);
  // Moving between scenes of one class keeps the track running; SetClass, by contrast, draws again
  // even for the same class.
  if (sceneClass != before) PlayNewTrack();
}

void MusicManager::update() {
  // With a fadeTime of 2 s, a frame of 0.02 s moves the level by 0.01, so a full fade takes 100
  // frames each way. The floor avoids a division by zero and makes a fadeTime of 0 a swap within
  // one frame.
  const float step = time().deltaTime() / std::max(1e-4f, fadeTime);
  if (isFadingOut) {
    fadeVolumeMultiplier = std::clamp(fadeVolumeMultiplier - step, 0.0f, 1.0f);
    if (fadeVolumeMultiplier <= 0.0f) {
      isFadingOut = false;
      currentTrack = nextTrack;
      // The new clip has to be on the source before play is called.
      ApplyTrackSettings();
      if (engine::AudioSource* source = audioSource(); source && currentTrack) source->play();
    }
  } else {
    fadeVolumeMultiplier = std::clamp(fadeVolumeMultiplier + step, 0.0f, 1.0f);
  }
  ApplyTrackSettings();
}

// Runs every frame, so a changed volume setting is heard at once, even in mid-fade. The factors
// multiply, and a missing manager counts as 1: fade 0.5, track 0.8 and player setting 0.5, with
// the rest at 1, give 0.2.
void MusicManager::ApplyTrackSettings() {
  engine::AudioSource* source = audioSource();
  if (!currentTrack || !source) return;
  source->setClip(currentTrack->Clip());
  const MasterVolumeManager* volumes = MasterVolumeManager::Instance(world());
  const GameSettings* settings = GameSettings::Instance(world());
  source->setVolume(fadeVolumeMultiplier * SpeedVolumeModifier * currentTrack->volume *
                    (volumes ? volumes->MusicVolume() : 1.0f) * (settings ? settings->MusicVolume : 1.0f));
}

void MusicManager::onDestroy() {
  // Reads the stored handle directly, so no component lookup is made during destruction.
  if (engine::AudioSource* source = _audioSource.get()) source->pause();
}

} // namespace velora
