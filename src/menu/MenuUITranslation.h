#pragma once
// Moves a rectangle between two reference layouts: position 0 is maxSize's
// anchors and offsets, 1 is minSize's; in between it blends them.
#include "menu/MenuUIComponent.h"

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace velora::VeloraMenuUI {

/// A rectangle's anchors and offsets, the two ends of a translation.
struct RectLayout {
  engine::Vec2 anchorMin{0.0f};
  engine::Vec2 anchorMax{1.0f};
  engine::Vec2 offsetMin{0.0f};
  engine::Vec2 offsetMax{0.0f};
  static RectLayout of(const engine::ui::RectTransform& rect);
};

struct MenuUITranslationSettings {
  engine::Handle<engine::ui::RectTransform> content;
  RectLayout minSize;
  RectLayout maxSize;
  /// 1/s.
  float smoothLerpSpeed = 1.0f;
};

class MenuUITranslation : public engine::WithSettings<MenuUIComponent, MenuUITranslationSettings> {
public:
  float currentT = 0.0f;
  float targetT = 0.0f;

  void SetMin() { UpdateTranslation(1.0f); }
  void SetMax() { UpdateTranslation(0.0f); }
  void SmoothSetMin() { UpdateTranslationSmooth(1.0f); }
  void SmoothSetMax() { UpdateTranslationSmooth(0.0f); }
  void UpdateTranslation(float transitionT);
  void UpdateTranslationSmooth(float target) { targetT = target; }
  void UpdateComponent(float t) override;

  void update() override;

private:
  void Apply();
};

} // namespace velora::VeloraMenuUI
