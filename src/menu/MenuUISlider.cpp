#include "menu/MenuUISlider.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace velora::VeloraMenuUI {

void MenuUISlider::awake() {
  // Read before the first Set, which overwrites the live offset; later calls measure against this
  // full extent.
  if (engine::ui::RectTransform* fill = sliderImage.get()) maxOffset = fill->offsetMax();
  Set(currentT);
}

void MenuUISlider::Set(float t) {
  engine::ui::RectTransform* fill = sliderImage.get();
  if (!fill) return;
  t = std::clamp(t, 0.0f, 1.0f);
  // With minT 0.2 and maxT 0.8, t 0.25 gives a share of 0.35 between the left offset and the full
  // right one.
  const float right = engine::math::lerp(fill->offsetMin().x, maxOffset.x, minT + t * (maxT - minT));
  fill->setOffsetMax(engine::Vec2(right, maxOffset.y));
}

void MenuUISlider::update() {
  currentT = engine::math::lerp(currentT, target, time().deltaTime() * smoothSpeed);
  Set(currentT);
}

} // namespace velora::VeloraMenuUI
