/*
 * Eases the current value toward the target each frame and lays the bar out through
 * SetValueInstant, which needs the full-size corner that awake stores.
 */
#include "ui/ImageSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace velora {

void ImageSlider::awake() {
  _sliderTransform = getComponent<engine::ui::RectTransform>();
  // Read before SetValueInstant moves the corner, or the full width would be lost.
  if (auto* r = _sliderTransform.get()) _maxOffset = r->offsetMax();
  SetValueInstant(_currentValue);
}

void ImageSlider::SetValueInstant(float value) {
  _currentValue = value;
  engine::ui::RectTransform* r = _sliderTransform.get();
  if (!r) return;
  // An empty range (min = max) reads as 0: the bar shows empty.
  const float s = engine::math::inverseLerp(_minValue, _maxValue, value);
  // With a left edge at 10 and a full right edge at 110, s = 0.25 puts the right edge at 35.
  r->setOffsetMax({engine::math::lerp(r->offsetMin().x, _maxOffset.x, s), _maxOffset.y});
}

void ImageSlider::update() {
  const float d = _useUnscaledDeltaTime ? time().unscaledDeltaTime() : time().deltaTime();
  const float next = engine::math::lerp(_currentValue, _targetValue, d * _smoothSpeed);
  if (next != _currentValue || next == _targetValue) SetValueInstant(next);
}

} // namespace velora
