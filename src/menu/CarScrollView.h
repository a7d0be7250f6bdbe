#pragma once
// Tells the showroom when the player starts dragging the thumbnail strip.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class ScrollRect;
}

namespace velora::VeloraMenuUI {

class CarScrollView : public engine::Component {
public:
  engine::Event<> onBeginDrag;

  void awake() override;
};

} // namespace velora::VeloraMenuUI
