/*
 * Each frame, nudges a slow scroll view's horizontal speed towards the nearest item and damps it.
 */
#include "menu/HorizontalScrollRectSnap.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace velora::VeloraMenuUI {

// With 5 items at position 0.3, x is 1.2 and n is 1. From rest, with force and damping 1 and dt
// 0.02, the speed becomes 0.004, then 0.00392 after damping.
float HorizontalScrollRectSnap::Pull(float speed, float position, int items, float dt, float f, float d, float minSpeed) {
  if (std::abs(speed) >= minSpeed || items < 2) return speed; // one item has nowhere to snap to
  const float x = position * static_cast<float>(items - 1);
  const float n = engine::math::round(x);
  speed -= (n - x) * f * dt;
  speed -= d * dt * speed;
  return speed;
}

// The children are counted once, here; a scrollRect set beforehand is kept.
void HorizontalScrollRectSnap::start() {
  if (!scrollRect) scrollRect = getComponent<engine::ui::ScrollRect>();
  if (engine::ui::ScrollRect* s = scrollRect.get())
    if (engine::ui::RectTransform* content = s->content.get())
      nItems = static_cast<int>(content->transform().children().size());
}

void HorizontalScrollRectSnap::update() {
  engine::ui::ScrollRect* s = scrollRect.get();
  if (!s) return;
  engine::Vec2 v = s->velocity();
  // Only x changes; the vertical speed is written back as read.
  v.x = Pull(v.x, s->horizontalNormalizedPosition(), nItems, time().deltaTime(), force, damping, minEffectVelocity);
  s->setVelocity(v);
}

} // namespace velora::VeloraMenuUI
