/*
 * Polls the content's state each frame and writes the resulting height to a layout element, found
 * or added in awake, only when it has changed.
 */
#include "ui/FoldingSlot.h"

#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"

#include <cmath>

namespace velora {

void FoldingSlot::awake() {
  auto* le = getComponent<engine::ui::LayoutElement>();
  _layout = le ? le : &gameObject().addComponent<engine::ui::LayoutElement>();
  // _applied starts at -1, so even a height of 0 is written here.
  update();
}

float FoldingSlot::CurrentHeight() const {
  const engine::GameObject* c = content.get();
  if (!c || !c->activeSelf()) return 0.0f;
  // A height of 60 at half scale gives 30; a mirrored scale counts as positive.
  return height * std::fabs(c->transform().localScale().y);
}

void FoldingSlot::update() {
  const float h = CurrentHeight();
  engine::ui::LayoutElement* le = _layout.get();
  if (!le || h == _applied) return;
  _applied = h;
  le->minHeight = le->preferredHeight = h;
  // Gone, it takes no spacing either.
  le->ignoreLayout = h <= 0.0f;
  le->setDirty();
}

} // namespace velora
