#pragma once
// A small panel with a message about another player, slid in and out by the scene.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace velora {

class UISlide;

struct AddFriendPopupSettings {
  engine::Handle<UISlide> uiSlide;
  engine::Handle<engine::ui::Text> text;
  /// "{0}" stands for the player's name.
  std::string messageFormat = "{0} wants to drift with you!";
};

class AddFriendPopup : public engine::WithSettings<engine::Component, AddFriendPopupSettings> {
public:

  void SetName(std::string_view playerName);
  void Show();
  void Hide();
};

} // namespace velora
