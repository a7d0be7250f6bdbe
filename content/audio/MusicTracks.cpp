/*
 * Picks the song of a scene class and wraps it as a stereo clip that is streamed. musicClip()
 * joins the two steps: songFor() gives the song, and songClip() shares it with a factory that
 * opens a SongStream at whatever frame it is asked for.
 */
#include "content/audio/MusicTracks.h"

#include "content/audio/SongStream.h"
#include "content/audio/Tracks.h"

#include <memory>
#include <string>

namespace content::synth {

using velora::SceneClass;

Song songFor(SceneClass c) {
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

engine::AudioClipPtr songClip(std::string name, Song song) {
  // Shared and const, so streams opened from the clip read one song, and the factory's copy of the
  // pointer keeps it alive after this call. The format below must read the recipe, as `song` has
  // been moved from.
  auto recipe = std::make_shared<const Song>(std::move(song));
  const engine::AudioClip::Format format{recipe->sampleRate(), 2, recipe->frames(), recipe->introFrames()};
  return engine::AudioClip::streamed(std::move(name), format, [recipe](std::size_t from) {
    return std::make_unique<SongStream>(recipe, from);
  });
}

engine::AudioClipPtr musicClip(SceneClass c) { return songClip(std::string(velora::ToString(c)) + " music", songFor(c)); }

} // namespace content::synth
