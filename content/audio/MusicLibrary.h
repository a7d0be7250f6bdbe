#pragma once
// The music of each kind of scene, rendered when it is first wanted (a track takes
// a few hundred milliseconds) and then kept. A track can be prepared ahead, on a
// worker thread, so it is ready when the music fades over to it; asking for one
// that is still being made waits for it. The menu's and the game-over screen's
// tracks stay; of the stages' tracks only the most recently used are kept, as a
// track holds about 14 MB.
#include "audio/SceneClass.h"
#include "content/audio/SoundBuffer.h"

#include <array>
#include <cstdint>
#include <future>

namespace content::synth {

/// The track of a scene class, stereo, looping.
SoundBuffer renderTrack(velora::SceneClass sceneClass);

class MusicLibrary {
public:
  explicit MusicLibrary(std::size_t keptStageTracks = 2) : keptStageTracks_(keptStageTracks) {}
  /// Waits for renders still under way.
  ~MusicLibrary();
  MusicLibrary(const MusicLibrary&) = delete;
  MusicLibrary& operator=(const MusicLibrary&) = delete;

  /// Starts rendering the track in the background unless it is kept or under way.
  void prepare(velora::SceneClass sceneClass);
  /// The clip: kept, finished from its background render, or rendered now.
  engine::AudioClipPtr clip(velora::SceneClass sceneClass);
  bool holds(velora::SceneClass sceneClass) const;
  /// Seconds spent rendering so far (in the background included).
  double renderSeconds() const { return renderSeconds_; }

private:
  struct Rendered {
    SoundBuffer sound;
    double seconds;
  };
  struct Entry {
    engine::AudioClipPtr clip;
    std::future<Rendered> pending;
    std::uint64_t lastUse = 0;
  };
  Entry& entry(velora::SceneClass c) { return entries_[static_cast<std::size_t>(c) % entries_.size()]; }
  void keepFewStageTracks(velora::SceneClass justUsed);

  std::array<Entry, velora::kAllSceneClasses.size()> entries_;
  std::size_t keptStageTracks_;
  std::uint64_t uses_ = 0;
  double renderSeconds_ = 0.0;
};

} // namespace content::synth
