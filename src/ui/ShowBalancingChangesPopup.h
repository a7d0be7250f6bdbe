#pragma once
// A one-time notice about changed game balance, for players who had finished the
// tutorial before; once dismissed or slid away ("ShownBalancingPopup" = 1) never again.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace velora {

class UISlide;

class ShowBalancingChangesPopup : public engine::Component {
public:
  static constexpr const char* kShownKey = "ShownBalancingPopup";
  /// Null: the slide on this object.
  engine::Handle<UISlide> _uiSlide;

  void Hide();
  void HideSmooth();

  void start() override;

private:
  void Remember();
};

} // namespace velora
