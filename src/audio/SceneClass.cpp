/*
 * Gives each scene class a fixed name as a string literal, so the returned view stays valid for
 * the whole run.
 */
#include "audio/SceneClass.h"

namespace velora {

std::string_view ToString(SceneClass c) {
  switch (c) {
    case SceneClass::menu: return "menu";
    case SceneClass::tutorial: return "tutorial";
    case SceneClass::forest: return "forest";
    case SceneClass::wangan: return "wangan";
    case SceneClass::rally: return "rally";
    case SceneClass::indusso: return "indusso";
    case SceneClass::dock: return "dock";
    case SceneClass::vaporwave: return "vaporwave";
    case SceneClass::canyon: return "canyon";
    case SceneClass::tokyo: return "tokyo";
    case SceneClass::gameOver: return "gameOver";
    case SceneClass::raceway: return "raceway";
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return "unknown";
}

} // namespace velora
