/*
 * Pointer events only set flags; the turning happens once per frame in Step, which either follows
 * the finger or lets the last speed run on. Both branches share lastRotationSpeed, and that is how
 * a flick carries over into the free spin.
 */
#include "menu/CarRotatePanel.h"

#include "car/TouchInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace velora::VeloraMenuUI {

void CarRotatePanel::onPointerEnter(engine::ui::PointerEventData&) { inZone = true; }
void CarRotatePanel::onPointerExit(engine::ui::PointerEventData&) { inZone = false; }
void CarRotatePanel::onPointerDown(engine::ui::PointerEventData&) {
  if (inZone) _dragging = true;
}
void CarRotatePanel::onPointerUp(engine::ui::PointerEventData&) { _dragging = false; }

void CarRotatePanel::start() {
  if (!ti) ti = getComponent<TouchInput>();
  if (TouchInput* t = ti.get()) t->Sample();
  lastRotationSpeed = initialSpeed;
}

void CarRotatePanel::lateUpdate() { Step(time().deltaTime()); }

void CarRotatePanel::Step(float dt) {
  engine::GameObject* carObject = car.get();
  if (!carObject) return;
  engine::Transform* spun = &carObject->transform();
  TouchInput* touch = ti.get();
  engine::Vec3 euler = spun->localEulerAngles();
  if (_dragging && touch && touch->touched && _interactable) {
    const float x = touch->pixelPosition.x;
    // The first frame of a drag measures from its own position, so it turns nothing and, if time
    // has passed, sets the speed to 0: a touch stops the car.
    if (lastDragx < 0.0f) lastDragx = x;
    const float y = euler.y;
    // With sensitivity and rotateSpeed at 1, a 50 px move in 0.02 s turns the car by -1 degree,
    // which makes the speed -50 deg/s.
    const float turned = engine::math::lerp(y, y - (x - lastDragx) * sensitivity, dt * rotateSpeed);
    // A frame of no time turns nothing and says nothing new about the speed.
    if (dt > 0.0f) lastRotationSpeed = (turned - y) / dt;
    lastDragx = x;
    euler.y = turned;
  } else {
    // Forgets the old position, or the next drag would begin with a jump.
    lastDragx = -1.0f;
    euler.y += lastRotationSpeed * dt;
    lastRotationSpeed = engine::math::lerp(lastRotationSpeed, passiveRotateSpeed, dt * rotationDeceleration);
  }
  spun->setLocalEulerAngles(euler);
}

} // namespace velora::VeloraMenuUI
