#pragma once
// Sliders: a value in a range (optionally whole numbers) set by dragging or by
// code; onValueChanged is raised whenever the value changes, also when code
// sets it. The fill rectangle's anchors and the handle follow the value.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class SliderDirection { leftToRight, rightToLeft, bottomToTop, topToBottom };

class SliderSettings {
public:
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  /// [0, 1] of the range an arrow key moves a slider of fractions.
  float keyStep = 0.05f;

private:
  friend class Slider;
  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::leftToRight;
};

class Slider : public WithSettings<Selectable, SliderSettings>,
               public InitializePotentialDragHandler,
               public DragHandler {
public:
  Event<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  /// [0, 1] across the range.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool w);
  SliderDirection direction() const { return direction_; }
  void setDirection(SliderDirection d);

  /// Arrow keys along the slider's axis step the value: by one for whole
  /// numbers, else by `keyStep` of the range.
  bool nudge(Vec2 direction) override;

  void onPointerDown(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEnable() override;

private:
  float clampValue(float v) const;
  void rangeChanged();
  void set(float v, bool notify);
  void updateVisuals();
  void followPointer(const PointerEventData& e);
};

} // namespace engine::ui
