#pragma once
// A bar whose right edge follows a value: the rectangle's upper-right corner moves
// between its lower-left corner (the minimum) and its designed place (the maximum).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace velora {

struct ImageSliderSettings {
  float _smoothSpeed = 1.0f;
  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _useUnscaledDeltaTime = false;
};

class ImageSlider : public engine::WithSettings<engine::Component, ImageSliderSettings> {
public:
  engine::Handle<engine::ui::RectTransform> _sliderTransform;
  engine::Vec2 _maxOffset{0.0f};
  float _targetValue = 0.0f;
  float _currentValue = 0.0f;

  void SetValueInstant(float value);
  void SetValue(float value) { _targetValue = value; }
  void SetMinValue(float newMin) { _minValue = newMin; }
  void SetMaxValue(float newMax) { _maxValue = newMax; }

  void awake() override;
  void update() override;
};

} // namespace velora
