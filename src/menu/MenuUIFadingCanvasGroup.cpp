/*
 * Turns the transition position into a canvas group's opacity and touch handling; awake looks the
 * group up, and without one the other methods do nothing.
 */
#include "menu/MenuUIFadingCanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace velora::VeloraMenuUI {

void MenuUIFadingCanvasGroup::awake() {
  image = getComponent<engine::ui::CanvasGroup>();
  if (!image) engine::log::warning("Could not find CanvasGroup on " + gameObject().name());
}

void MenuUIFadingCanvasGroup::SetAlpha(float a) {
  if (engine::ui::CanvasGroup* group = image.get()) group->alpha = a;
}

void MenuUIFadingCanvasGroup::UpdateComponent(float t) {
  engine::ui::CanvasGroup* group = image.get();
  if (!group) return;
  group->alpha = 1.0f - std::clamp(curve.evaluate(t), 0.0f, 1.0f);
  // Compares the raw position, not the curve's reading, so reshaping the fade leaves the touch
  // cut-off where it was.
  group->interactable = t < interactableThreshold;
  group->blocksRaycasts = t < interactableThreshold;
}

} // namespace velora::VeloraMenuUI
