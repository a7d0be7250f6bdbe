#pragma once
// What kind of scene is showing, for the music: the menu, the game-over screen,
// the tutorial, or one of the stages.
#include <array>
#include <cstdint>
#include <string_view>

namespace velora {

enum class SceneClass : std::uint8_t {
  menu = 0,
  tutorial = 1,
  forest = 2,
  wangan = 3,
  rally = 4,
  indusso = 5,
  dock = 6,
  vaporwave = 7,
  canyon = 8,
  tokyo = 9,
  gameOver = 10,
  raceway = 11,
};

inline constexpr std::array<SceneClass, 12> kAllSceneClasses = {
    SceneClass::menu,      SceneClass::tutorial, SceneClass::forest, SceneClass::wangan,
    SceneClass::rally,     SceneClass::indusso,  SceneClass::dock,   SceneClass::vaporwave,
    SceneClass::canyon,    SceneClass::tokyo,    SceneClass::gameOver, SceneClass::raceway};

/// The value's name as the game spells it ("gameOver").
std::string_view ToString(SceneClass sceneClass);

} // namespace velora
