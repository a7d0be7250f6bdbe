#pragma once
// The touch area over the showroom's car: dragging spins the car about its up
// axis; let go, it keeps the flick's spin and settles into a slow idle turn.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

namespace velora {
class TouchInput;
}

namespace velora::VeloraMenuUI {

struct CarRotatePanelSettings {
  bool _interactable = true;
  /// The transform spun.
  engine::Handle<engine::GameObject> car;
  /// deg/s of the idle spin.
  float passiveRotateSpeed = 20.0f;
  float sensitivity = 1.0f;
  float rotateSpeed = 1.0f;
  float rotationDeceleration = 1.0f;
  /// deg/s at the start.
  float initialSpeed = 20.0f;
};

class CarRotatePanel : public engine::WithSettings<engine::Component, CarRotatePanelSettings>,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler,
                       public engine::ui::PointerDownHandler,
                       public engine::ui::PointerUpHandler {
public:
  bool inZone = false;
  bool _dragging = false;
  /// px; -1 while no drag is in progress.
  float lastDragx = -1.0f;
  /// deg/s.
  float lastRotationSpeed = 0.0f;
  engine::Handle<TouchInput> ti;

  /// One frame of spinning, dt seconds (lateUpdate uses the frame time).
  void Step(float dt);

  void onPointerEnter(engine::ui::PointerEventData& e) override;
  void onPointerExit(engine::ui::PointerEventData& e) override;
  void onPointerDown(engine::ui::PointerEventData& e) override;
  void onPointerUp(engine::ui::PointerEventData& e) override;
  void start() override;
  void lateUpdate() override;
};

} // namespace velora::VeloraMenuUI
