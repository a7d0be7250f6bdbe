#pragma once
// A menu part that fades out along the transition; past interactableThreshold it
// no longer takes touches.
#include "menu/MenuUIComponent.h"

#include "engine/core/Handle.h"

namespace engine::ui {
class CanvasGroup;
}

namespace velora::VeloraMenuUI {

class MenuUIFadingCanvasGroup : public MenuUIComponent, public MenuUIFadable {
public:
  engine::Handle<engine::ui::CanvasGroup> image;
  float interactableThreshold = 0.9f;

  void SetAlpha(float a) override;
  void UpdateComponent(float t) override;
  void awake() override;
};

} // namespace velora::VeloraMenuUI
