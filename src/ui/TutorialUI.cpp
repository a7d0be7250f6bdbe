/*
 * Shows or hides the steering hint and maps one number to the finger's position and tilt. The hint
 * is hidden at start until ShowSteering is called.
 */
#include "ui/TutorialUI.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace velora {

void TutorialUI::ShowSteering() {
  if (engine::GameObject* c = steeringContainer.get()) c->setActive(true);
}

void TutorialUI::HideSteering() {
  if (engine::GameObject* c = steeringContainer.get()) c->setActive(false);
}

void TutorialUI::SetFingerPosition(float x) {
  engine::ui::RectTransform* f = finger.get();
  if (!f) return;
  const float range = static_cast<float>(canvasReferenceWidth - 2 * fingerMovementBorder);
  // With the defaults the range is 400 - 2 * 50 = 300, so x = 0.5 puts the finger at 150, tilted
  // by 10 degrees.
  f->setAnchoredPosition({range * x, f->anchoredPosition().y});
  engine::Vec3 e = engine::math::eulerAngles(f->transform().localRotation());
  e.z = static_cast<float>(fingerMaxRot) * x;
  f->transform().setLocalRotation(engine::math::euler(e));
}

} // namespace velora
