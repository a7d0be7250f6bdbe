/*
 * Pointer events, enabling and the setters change a few flags, and refreshTint turns those flags
 * into one colour for the target graphic. Canvas groups reach an element in two ways:
 * isInteractable walks up the parents whenever it is asked, while setGroupsInteractable stores an
 * answer passed in from outside, which only the tint uses.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Selectable::awake() {
  rect_ = RectTransform::link<Selectable>(*this, &RectTransform::selectable_);
  if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::onEnable() { refreshTint(); }

void Selectable::onDisable() {
  // Forgets hover and press, so the tint on re-enabling starts from neither.
  pointerInside_ = pointerDown_ = false;
  refreshTint();
}

void Selectable::onDestroy() { RectTransform::unlink<Selectable>(rect_, *this, &RectTransform::selectable_); }

void Selectable::setInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  refreshTint();
}

bool Selectable::isInteractable() const {
  if (!interactable_) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (auto* g = t->gameObject().getComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
      if (!g->interactable) return false;
      // A group that ignores its parents ends the walk, but only after its own flag has been
      // checked.
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

void Selectable::setGroupsInteractable(bool allowed) {
  if (allowed == groupsAllow_) return;
  groupsAllow_ = allowed;
  refreshTint();
}

void Selectable::refreshTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  const Color* c = &colors.normal;
  // Disabled outranks the pointer. Pressing and sliding off shows the normal colour, and sliding
  // back before the release shows pressed again.
  if (!interactable_ || !groupsAllow_) c = &colors.disabled;
  else if (pointerDown_ && pointerInside_) c = &colors.pressed;
  else if (pointerInside_) c = &colors.highlighted;
  g->setTint(*c);
}

void Selectable::onPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  refreshTint();
}
void Selectable::onPointerExit(PointerEventData&) {
  pointerInside_ = false;
  refreshTint();
}
void Selectable::onPointerDown(PointerEventData& e) {
  if (e.button != MouseButton::left) return;
  pointerDown_ = true;
  refreshTint();
}
void Selectable::onPointerUp(PointerEventData& e) {
  if (e.button != MouseButton::left) return;
  pointerDown_ = false;
  refreshTint();
}

} // namespace engine::ui
