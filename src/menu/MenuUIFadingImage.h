#pragma once
// A menu image that fades out along the transition.
#include "menu/MenuUIComponent.h"

#include "engine/core/Handle.h"

namespace engine::ui {
class Graphic;
}

namespace velora::VeloraMenuUI {

class MenuUIFadingImage : public MenuUIComponent, public MenuUIFadable {
public:
  engine::Handle<engine::ui::Graphic> image;

  void SetAlpha(float a) override;
  void UpdateComponent(float t) override;
  void awake() override;
};

} // namespace velora::VeloraMenuUI
