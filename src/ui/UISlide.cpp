#include "ui/UISlide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace velora {

void UISlide::awake() { rectTransform = getComponent<engine::ui::RectTransform>(); }

void UISlide::start() {
  engine::ui::RectTransform* r = rectTransform.get();
  if (!r) return;
  centerPosition = r->anchoredPosition();
  // The size as laid out, or the size delta when the panel has not been laid out yet.
  engine::Vec2 size(r->rect().width, r->rect().height);
  if (size.x <= 0.0f || size.y <= 0.0f) size = r->sizeDelta();
  maxOffset = size * distanceMultiplier;
  r->setAnchoredPosition(centerPosition + startPosition * maxOffset);
  if (!_goalAsked) goal = startPosition;
}

void UISlide::update() {
  engine::ui::RectTransform* r = rectTransform.get();
  if (!r) return;
  const engine::Vec2 p = r->anchoredPosition();
  const engine::Vec2 g = GoalPosition();
  if (p == g) return;
  // A long frame lands on the goal rather than past it; the last hundredth of a unit snaps.
  engine::Vec2 next = p + (g - p) * std::min(1.0f, time().unscaledDeltaTime() * speed);
  if (glm::length(g - next) < 0.01f) next = g;
  r->setAnchoredPosition(next);
}

} // namespace velora
