#include "content/audio/MusicLibrary.h"

#include "content/audio/Tracks.h"

#include "engine/core/Log.h"

#include <chrono>
#include <string>

namespace content::synth {

using velora::SceneClass;

SoundBuffer renderTrack(SceneClass c) {
  switch (c) {
    case SceneClass::menu: return tracks::menu();
    case SceneClass::tutorial: return tracks::tutorial();
    case SceneClass::forest: return tracks::forest();
    case SceneClass::wangan: return tracks::wangan();
    case SceneClass::rally: return tracks::rally();
    case SceneClass::indusso: return tracks::industrial();
    case SceneClass::dock: return tracks::dock();
    case SceneClass::vaporwave: return tracks::vaporwave();
    case SceneClass::canyon: return tracks::canyon();
    case SceneClass::tokyo: return tracks::tokyo();
    case SceneClass::gameOver: return tracks::gameOver();
    case SceneClass::raceway: return tracks::raceway();
  }
  return tracks::menu();
}

const engine::AudioClipPtr& MusicLibrary::clip(SceneClass c) {
  engine::AudioClipPtr& slot = clips_[static_cast<std::size_t>(c) % clips_.size()];
  if (!slot) {
    auto start = std::chrono::steady_clock::now();
    slot = renderTrack(c).toClip(std::string(velora::ToString(c)) + " music");
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    renderSeconds_ += took;
    engine::log::info("Music: rendered the " + std::string(velora::ToString(c)) + " track in " +
                      std::to_string(static_cast<int>(took * 1000.0)) + " ms");
  }
  return slot;
}

} // namespace content::synth
