/*
 * Blends one rectangle's anchors and offsets from a single position, currentT. UpdateTranslation
 * jumps there at once, while the smooth calls only move targetT and leave update to close the gap
 * frame by frame.
 */
#include "menu/MenuUITranslation.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace velora::VeloraMenuUI {

RectLayout RectLayout::of(const engine::ui::RectTransform& rect) {
  return {rect.anchorMin(), rect.anchorMax(), rect.offsetMin(), rect.offsetMax()};
}

void MenuUITranslation::UpdateTranslation(float transitionT) {
  currentT = transitionT;
  // The target moves too, or the next update would pull the rectangle back toward the old one.
  targetT = transitionT;
  Apply();
}

void MenuUITranslation::UpdateComponent(float t) { UpdateTranslation(std::clamp(curve.evaluate(std::clamp(t, 0.0f, 1.0f)), 0.0f, 1.0f)); }

void MenuUITranslation::update() {
  currentT = engine::math::lerp(currentT, targetT, time().deltaTime() * smoothLerpSpeed);
  Apply();
}

void MenuUITranslation::Apply() {
  engine::ui::RectTransform* rect = content.get();
  if (!rect) return;
  const float c = std::clamp(currentT, 0.0f, 1.0f);
  // From 100 in maxSize to 40 in minSize, c 0.25 gives 85.
  auto mix = [c](engine::Vec2 a, engine::Vec2 b) { return a + (b - a) * c; };
  rect->setAnchors(mix(maxSize.anchorMin, minSize.anchorMin), mix(maxSize.anchorMax, minSize.anchorMax));
  rect->setOffsetMin(mix(maxSize.offsetMin, minSize.offsetMin));
  rect->setOffsetMax(mix(maxSize.offsetMax, minSize.offsetMax));
}

} // namespace velora::VeloraMenuUI
