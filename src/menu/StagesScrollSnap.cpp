/*
 * Tracks whether the list is being held, from pointer events and from TouchInput, and moves it by
 * Settle while neither this component nor the scroll rectangle is dragging. The same update
 * reports when the transition crosses its midpoint, with the minimised flag letting each event
 * fire once per crossing.
 */
#include "menu/StagesScrollSnap.h"

#include "car/TouchInput.h"
#include "menu/View.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"

namespace velora::VeloraMenuUI {

float StagesScrollSnap::Settle(float position, float t, float dt, float speed) {
  // Written as negations so that NaN also returns here, leaving the position as it was.
  if (!(t > 0.0f && t < 1.0f) || !(position > 0.0f)) return position;
  // The step shrinks with the distance to the nearer end: at speed 1 and dt 0.02, t 0.75 lowers
  // the position by 0.005 and t 0.25 raises it by 0.005.
  return t > 0.5f ? position - (1.0f - t) * dt * speed : position + t * dt * speed;
}

void StagesScrollSnap::onPointerEnter(engine::ui::PointerEventData&) { inZone = true; }
void StagesScrollSnap::onPointerExit(engine::ui::PointerEventData&) { inZone = false; }
void StagesScrollSnap::onPointerDown(engine::ui::PointerEventData&) {
  if (inZone) dragging = true;
}
void StagesScrollSnap::onPointerUp(engine::ui::PointerEventData&) { dragging = false; }

void StagesScrollSnap::awake() {
  touchInput = &gameObject().addComponent<TouchInput>();
  if (!scrollRect) scrollRect = getComponent<engine::ui::ScrollRect>();
}

void StagesScrollSnap::update() {
  if (TouchInput* touch = touchInput.get()) {
    if (touch->touched && !touch->touchedLastFrame && inZone) dragging = true;
    if (touch->justReleased) dragging = false;
  }
  View* v = view.get();
  engine::ui::ScrollRect* scroll = scrollRect.get();
  if (!v || !scroll) return;
  const float t = v->transitionT;
  if (!dragging && !scroll->dragging()) {
    const float y = scroll->verticalNormalizedPosition();
    const float settled = Settle(y, t, time().deltaTime(), snapSpeed);
    if (settled != y) scroll->setVerticalNormalizedPosition(settled);
  }
  // Exactly 0.5 fires neither event and keeps the flag.
  if (minimised && t > 0.5f) {
    minimised = false;
    onMinimise.invoke();
  } else if (!minimised && t < 0.5f) {
    minimised = true;
    onMaximise.invoke();
  }
}

} // namespace velora::VeloraMenuUI
