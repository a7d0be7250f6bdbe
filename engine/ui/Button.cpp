/*
 * Turns clicks and submit presses into events. A button's left clicks and submits meet in press,
 * which drops them unless the button is active and interactable; a toggle's meet in submit and go
 * on to setIsOn.
 */
#include "engine/ui/Button.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Button::press() {
  if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

void Button::onPointerClick(PointerEventData& e) {
  if (e.button != MouseButton::left) return;
  press();
}

void Button::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (isInteractable()) pointerDown.invoke(e);
}

void Button::onPointerUp(PointerEventData& e) {
  Selectable::onPointerUp(e);
  if (isInteractable()) pointerUp.invoke(e);
}

void Toggle::setIsOn(bool on) {
  // Setting the same state again raises nothing; otherwise the graphic is updated first, so
  // listeners already see the new state.
  if (on == isOn_) return;
  isOn_ = on;
  showGraphic();
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showGraphic();
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(PointerEventData& e) {
  if (e.button != MouseButton::left) return;
  submit();
}

void Toggle::submit() {
  if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void Toggle::onEnable() {
  Selectable::onEnable();
  showGraphic();
}

} // namespace engine::ui
