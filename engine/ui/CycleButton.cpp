/*
 * Steps through a list of options. Taps, submits and horizontal nudges go through step, and each
 * index change ends in set, which clamps, redraws the label and then notifies.
 */
#include "engine/ui/CycleButton.h"

#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

void CycleButton::set(int i, bool notify) {
  int n = static_cast<int>(options.size());
  i = n > 0 ? std::clamp(i, 0, n - 1) : 0;
  bool changed = i != index_;
  index_ = i;
  showLabel();
  if (changed && notify) onIndexChanged.invoke(i);
}

void CycleButton::setIndex(int i) { set(i, true); }
void CycleButton::setIndexWithoutNotify(int i) { set(i, false); }

void CycleButton::step(int steps) {
  int n = static_cast<int>(options.size());
  if (n == 0 || !isActiveAndEnabled() || !isInteractable()) return;
  // The second modulo brings negative remainders back into range: with 3 options, stepping -1 from
  // 0 gives -1, then 2.
  setIndex(((index_ + steps) % n + n) % n);
}

void CycleButton::showLabel() {
  if (Text* t = label.get()) t->setText(options.empty() ? std::string() : options[static_cast<std::size_t>(index_)]);
}

void CycleButton::submit() { step(1); }

bool CycleButton::nudge(Vec2 d) {
  // Vertical input is left unused, so the focus can move on.
  if (d.x == 0.0f) return false;
  step(d.x > 0.0f ? 1 : -1);
  return true;
}

void CycleButton::onPointerClick(PointerEventData& e) {
  if (e.button == MouseButton::left) step(1);
}

void CycleButton::onEnable() {
  Selectable::onEnable();
  set(index_, false);
}

} // namespace engine::ui
