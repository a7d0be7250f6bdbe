#pragma once
// Scene changes for buttons and animation events: every one goes through the
// scene manager, so the panel slides and the record is saved. It sits here, above
// the scene manager's folder, because completing the tutorial pays the player.
#include "engine/core/Component.h"

#include <string_view>

namespace velora {

class ChangeScene : public engine::Component {
public:
  /// Replaces every loaded scene with `name`.
  void Load(std::string_view name);
  /// Loads `name` over the loaded scenes.
  void LoadOnTop(std::string_view name);
  /// The end of the tutorial: the coins only the first time, then the menu.
  void CompleteTutorial(int giveCash);
};

} // namespace velora
