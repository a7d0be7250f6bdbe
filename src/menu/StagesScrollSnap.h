#pragma once
// Lets the stage list settle at either end of the menu's transition once it is
// let go: it drifts toward the nearer end, slowing as it gets there.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class ScrollRect;
}
namespace velora {
class TouchInput;
}

namespace velora::VeloraMenuUI {

class View;

struct StagesScrollSnapSettings {
  engine::Handle<View> view;
  float snapSpeed = 1.0f;
  /// The one on its object when unset.
  engine::Handle<engine::ui::ScrollRect> scrollRect;
};

class StagesScrollSnap : public engine::WithSettings<engine::Component, StagesScrollSnapSettings>,
                         public engine::ui::PointerEnterHandler,
                         public engine::ui::PointerExitHandler,
                         public engine::ui::PointerDownHandler,
                         public engine::ui::PointerUpHandler {
public:
  engine::Event<> onMinimise;
  engine::Event<> onMaximise;
  /// Added to its own object at creation.
  engine::Handle<TouchInput> touchInput;
  bool dragging = false;
  bool inZone = false;
  bool minimised = true;

  /// The list's new vertical position after dt seconds released at transition t.
  static float Settle(float position, float t, float dt, float snapSpeed);

  void onPointerEnter(engine::ui::PointerEventData& e) override;
  void onPointerExit(engine::ui::PointerEventData& e) override;
  void onPointerDown(engine::ui::PointerEventData& e) override;
  void onPointerUp(engine::ui::PointerEventData& e) override;
  void awake() override;
  void update() override;
};

} // namespace velora::VeloraMenuUI
