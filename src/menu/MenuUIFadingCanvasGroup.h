#pragma once
// A menu part that fades out along the transition; past interactableThreshold it
// no longer takes touches.
#include "menu/MenuUIComponent.h"

#include "engine/core/Handle.h"

namespace engine::ui {
class CanvasGroup;
}

namespace velora::VeloraMenuUI {

struct MenuUIFadingCanvasGroupSettings {
  /// [0, 1]: from this transition position on, it takes no touches.
  float interactableThreshold = 0.9f;
};

class MenuUIFadingCanvasGroup : public engine::WithSettings<MenuUIComponent, MenuUIFadingCanvasGroupSettings>,
                                public MenuUIFadable {
public:
  /// The canvas group on its object, taken at creation.
  engine::Handle<engine::ui::CanvasGroup> image;

  void SetAlpha(float a) override;
  void UpdateComponent(float t) override;
  void awake() override;
};

} // namespace velora::VeloraMenuUI
