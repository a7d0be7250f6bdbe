/*
 * Holds a number within a range and mirrors it in the anchors of a fill and a handle. Presses,
 * drags, arrow keys and code all end in set, which clamps, stores, moves the visuals and then
 * raises the event. Pointer positions come in as a fraction [0, 1], and updateVisuals turns the
 * value back into that fraction.
 */
#include "engine/ui/Slider.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::clampValue(float v) const {
  // The minimum may be greater than the maximum, which makes the slider run backwards, but
  // std::clamp needs its bounds in order.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
  v = clampValue(v);
  // An unchanged value stops here, so a listener that sets the same value again does not loop.
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  if (notify) onValueChanged.invoke(v);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
  if (min_ == max_) return 0.0f;
  // Holds for a backwards range too: 10 to 0 with value 2.5 gives -7.5 / -10 = 0.75.
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::rangeChanged() {
  setValue(value_); // a value outside the new range moves into it, and says so
  // set returns early when the value stays, yet its fraction may have moved: 5 is 0.5 of 0 to 10
  // but 0.25 of 0 to 20.
  updateVisuals();
}
void Slider::setMinValue(float v) {
  min_ = v;
  rangeChanged();
}
void Slider::setMaxValue(float v) {
  max_ = v;
  rangeChanged();
}
void Slider::setWholeNumbers(bool w) {
  whole_ = w;
  rangeChanged();
}
void Slider::setDirection(SliderDirection d) {
  direction_ = d;
  updateVisuals();
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  int axis = direction_ == SliderDirection::leftToRight || direction_ == SliderDirection::rightToLeft ? 0 : 1;
  bool reversed = direction_ == SliderDirection::rightToLeft || direction_ == SliderDirection::topToBottom;
  if (RectTransform* f = fillRect.get()) {
    Vec2 amin(0.0f), amax(1.0f);
    // At t = 0.25 a right-to-left fill spans 0.75 to 1, and the handle sits at 0.75.
    if (reversed) amin[axis] = 1.0f - t;
    else amax[axis] = t;
    f->setAnchors(amin, amax);
  }
  if (RectTransform* h = handleRect.get()) {
    Vec2 amin(0.0f), amax(1.0f);
    float at = reversed ? 1.0f - t : t;
    amin[axis] = amax[axis] = at;
    h->setAnchors(amin, amax);
  }
}

void Slider::followPointer(const PointerEventData& e) {
  // Across the rectangle the handle moves in (its parent), else the fill's, else the slider's own.
  RectTransform* area = rect();
  if (RectTransform* h = handleRect.get(); h && h->parentRect()) area = h->parentRect();
  else if (RectTransform* f = fillRect.get(); f && f->parentRect()) area = f->parentRect();
  if (!area) return;
  Vec2 local = area->worldToLocal(e.position);
  const Rect& r = area->rect();
  int axis = direction_ == SliderDirection::leftToRight || direction_ == SliderDirection::rightToLeft ? 0 : 1;
  float size = r.size()[axis];
  if (size <= 0.0f || !std::isfinite(local[axis])) return;
  float t = std::clamp((local[axis] - r.min()[axis]) / size, 0.0f, 1.0f);
  if (direction_ == SliderDirection::rightToLeft || direction_ == SliderDirection::topToBottom) t = 1.0f - t;
  setNormalizedValue(t);
}

bool Slider::nudge(Vec2 d) {
  int axis = direction_ == SliderDirection::leftToRight || direction_ == SliderDirection::rightToLeft ? 0 : 1;
  if (d[axis] == 0.0f) return false;
  if (isInteractable()) {
    float sign = d[axis] > 0.0f ? 1.0f : -1.0f;
    if (direction_ == SliderDirection::rightToLeft || direction_ == SliderDirection::topToBottom) sign = -sign;
    // The flips keep the handle moving the way of the key: on a left-to-right slider from 10 to 0,
    // the right arrow lowers the value.
    if (max_ < min_) sign = -sign;
    float step = whole_ ? 1.0f : std::abs(max_ - min_) * std::clamp(keyStep, 0.001f, 1.0f);
    setValue(value_ + sign * step);
  }
  // Even a slider that can't change claims the keys along its axis, so focus stays on it.
  return true;
}

void Slider::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (e.button == MouseButton::left && isInteractable()) followPointer(e);
}

void Slider::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::onDrag(PointerEventData& e) {
  if (e.button == MouseButton::left && isInteractable()) followPointer(e);
}

void Slider::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

} // namespace engine::ui
