#pragma once
// The music of each kind of scene: a configuration asset.
#include "audio/SceneClass.h"
#include "audio/Track.h"

#include <vector>

namespace velora {

class TrackList {
public:
  std::vector<Track> _menuTracks;
  std::vector<Track> _gameOverTracks;
  std::vector<Track> _tutorialTracks;
  std::vector<Track> _forestTracks;
  std::vector<Track> _indussoTracks;
  std::vector<Track> _rallyTracks;
  std::vector<Track> _dockTracks;
  std::vector<Track> _wanganTracks;
  std::vector<Track> _vaporwaveTracks;
  std::vector<Track> canyonTracks;
  std::vector<Track> tokyoTracks;
  std::vector<Track> racewayTracks;

  /// The tracks of a class; forest's for any class without its own list.
  const std::vector<Track>& GetTracksForSceneClass(SceneClass sceneClass) const;
  std::vector<Track>& GetTracksForSceneClass(SceneClass sceneClass);
};

} // namespace velora
