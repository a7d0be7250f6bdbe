#pragma once
// A one-time notice about changed game balance, for players who had finished the
// tutorial before; once dismissed or slid away ("ShownBalancingPopup" = 1) never again.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace velora {

class UISlide;

struct ShowBalancingChangesPopupSettings {
  /// Null: the slide on this object.
  engine::Handle<UISlide> _uiSlide;
};

class ShowBalancingChangesPopup : public engine::WithSettings<engine::Component, ShowBalancingChangesPopupSettings> {
public:
  static constexpr const char* kShownKey = "ShownBalancingPopup";

  void Hide();
  void HideSmooth();

  void start() override;

private:
  void Remember();
};

} // namespace velora
