/*
 * Picks the list for a scene class and returns it by reference, so edits through the non-const
 * overload change the asset itself.
 */
#include "audio/TrackList.h"

namespace velora {

const std::vector<Track>& TrackList::GetTracksForSceneClass(SceneClass c) const {
  // The cast lets both overloads share one switch; the other overload changes nothing, so
  // constness holds.
  return const_cast<TrackList&>(*this).GetTracksForSceneClass(c);
}

std::vector<Track>& TrackList::GetTracksForSceneClass(SceneClass c) {
  switch (c) {
    case SceneClass::menu: return _menuTracks;
    case SceneClass::tutorial: return _tutorialTracks;
    case SceneClass::wangan: return _wanganTracks;
    case SceneClass::rally: return _rallyTracks;
    case SceneClass::indusso: return _indussoTracks;
    case SceneClass::dock: return _dockTracks;
    case SceneClass::vaporwave: return _vaporwaveTracks;
    case SceneClass::canyon: return canyonTracks;
    case SceneClass::tokyo: return tokyoTracks;
    case SceneClass::gameOver: return _gameOverTracks;
    case SceneClass::raceway: return racewayTracks;
    // Forest shares the fallback below with values outside the enum.
    case SceneClass::forest: break;
  }
  return _forestTracks;
}

} // namespace velora
