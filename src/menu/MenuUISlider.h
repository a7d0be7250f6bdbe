#pragma once
// A bar whose fill's right edge glides toward a target share of its full width.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace velora::VeloraMenuUI {

struct MenuUISliderSettings {
  /// The fill rectangle.
  engine::Handle<engine::ui::RectTransform> sliderImage;
  /// 1/s.
  float smoothSpeed = 1.0f;
  float minT = 0.0f;
  float maxT = 1.0f;
};

class MenuUISlider : public engine::WithSettings<engine::Component, MenuUISliderSettings> {
public:
  /// The fill's full upper-right offset, taken at creation.
  engine::Vec2 maxOffset{0.0f};
  float target = 0.0f;
  float currentT = 0.0f;

  /// Jumps to t, [0, 1].
  void Set(float t);
  void SmoothSet(float t) { target = t; }

  void awake() override;
  void update() override;
};

} // namespace velora::VeloraMenuUI
