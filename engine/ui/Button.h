#pragma once
// Buttons: a click when a press is released over the button (and no drag took
// the pointer), plus pointer down and up for widgets that react to holding.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
public:
  Event<> onClick;
  Event<const PointerEventData&> pointerDown;
  Event<const PointerEventData&> pointerUp;

  /// Clicks as if tapped (when interactable).
  void press();
  void submit() override { press(); }

  void onPointerClick(PointerEventData& e) override;
  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
};

class ToggleSettings {
public:
  Handle<Graphic> graphic;

private:
  friend class Toggle;
  bool isOn_ = false;
};

/// An on/off switch; `graphic` (a checkmark) shows while it is on.
class Toggle : public WithSettings<Selectable, ToggleSettings>, public PointerClickHandler {
public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Raises onValueChanged when the state changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  /// Flips it as a tap does (when interactable).
  void submit() override;

  void onPointerClick(PointerEventData& e) override;
  void onEnable() override;

private:
  void showGraphic();
};

} // namespace engine::ui
