#pragma once
// The steering feedback under the finger: a bar as long as the touch slider, at
// the point where the touch began, with a pointer where the finger steers. Its
// canvas must be 800 units wide, the bar's length being the slider's share of
// the screen width times 800.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace velora {

struct SteeringSliderSettings {
  float sliderAppearSpeed = 10.0f;
  engine::Handle<engine::ui::CanvasGroup> sliderContainerCG;
  engine::Handle<engine::ui::RectTransform> steeringPointer;
  int maxSteeringSliderWidth = 350;
  float steeringSliderSpeed = 10.0f;
  engine::Handle<engine::ui::RectTransform> sliderContainer;
  engine::Handle<engine::ui::RectTransform> canvas;
};

class SteeringSlider : public engine::WithSettings<engine::Component, SteeringSliderSettings> {
public:

  float _sliderAlpha = 1.0f;
  bool _lastShow = false;
  engine::Vec2 _lastCenterPosition{0.0f};
  float _lastWidth = 0.0f;
  float _lastSteeringValue = 0.0f;

  void UpdateParameters(bool show, engine::Vec2 centrePosition, float width, float steeringValue);

  void start() override;
  void update() override;
};

} // namespace velora
