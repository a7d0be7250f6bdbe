/*
 * Swaps the car's visible models and positions their wheels. Each record the controller announces
 * flows through Set into UpdateView, which removes the old instances, copies the templates into
 * the containers and places the wheels. After that, late updates move only the wheel containers,
 * following the suspension but capped by the rolled body.
 */
#include "car/CarBodyView.h"

#include "car/CarBodyTilt.h"
#include "car/CarConfiguration.h"
#include "car/CarController.h"
#include "car/CarSuspension.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace velora {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;
namespace math = engine::math;

void CarBodyView::awake() {
  _carController = getComponent<CarController>();
  _carSuspension = getComponent<CarSuspension>();
  _carBodyTilt = getComponent<CarBodyTilt>();
  // Subscribed in awake because the controller announces its authored record from start;
  // subscribing later could miss it.
  if (CarController* controller = _carController.get())
    controller->ConfigurationUpdate().subscribe(*this, [this](CarConfiguration& c) { Set(c); });
}

void CarBodyView::Set(CarConfiguration& carConfiguration) { Set(carConfiguration.Body, carConfiguration.Wheel); }

void CarBodyView::Set(const Handle<GameObject>& body, const Handle<GameObject>& wheel) {
  _currentBody = body;
  _currentFLWheel = wheel;
  UpdateView();
}

GameObject* CarBodyView::WheelContainer(int wheel) const {
  switch (wheel) {
    case 0: return _flWheelContainer.get();
    case 1: return _frWheelContainer.get();
    case 2: return _rlWheelContainer.get();
    default: return _rrWheelContainer.get();
  }
}

void CarBodyView::Remove(Handle<GameObject>& instance) {
  // Out of its container at once: destruction waits for the frame's end, and the
  // new model must be the container's only one (the wheel effects count on it).
  if (GameObject* old = instance.get()) {
    old->setActive(false);
    old->transform().setParent(nullptr, false);
    old->world().destroy(*old);
  }
  instance.reset();
}

Handle<GameObject> CarBodyView::Show(const Handle<GameObject>& model, GameObject& parent) {
  if (!model) return {};
  GameObject& copy = world().instantiate(*model, &parent.transform());
  copy.transform().setLocalPosition(Vec3(0.0f));
  copy.transform().setLocalRotation(math::identity());
  copy.setActive(true);
  return copy;
}

void CarBodyView::UpdateView() {
  const CarController* controller = _carController.get();
  const CarConfiguration* record = controller ? controller->GetCarConfiguration() : nullptr;
  // Wheel models are authored at diameter 1.
  const float diameter = record ? record->WheelDiameter : 1.0f;

  Remove(_body);
  if (GameObject* container = _bodyContainer.get()) _body = Show(_currentBody, *container);
  for (int i = 0; i < 4; ++i) {
    Handle<GameObject>& wheel = _wheels[static_cast<std::size_t>(i)];
    // Removed before the container check, so an old wheel goes even when its container no longer
    // exists.
    Remove(wheel);
    GameObject* container = WheelContainer(i);
    if (!container) continue;
    wheel = Show(_currentFLWheel, *container);
    if (GameObject* w = wheel.get()) {
      // Odd indexes are front-right and rear-right. A negative x scale mirrors the one shared
      // model: diameter 0.65 gives (-0.65, 0.65, 0.65).
      const float mirror = (i % 2 == 1) ? -1.0f : 1.0f; // right-hand wheels
      w->transform().setLocalScale(Vec3(mirror * diameter, diameter, diameter));
    }
  }
  PlaceWheels();
}

std::array<Vec3, 4> CarBodyView::WheelContainerPositions() const {
  std::array<Vec3, 4> out{};
  const CarController* controller = _carController.get();
  const CarSuspension* suspension = _carSuspension.get();
  const CarConfiguration* c = controller ? controller->GetCarConfiguration() : nullptr;
  if (!c || !suspension) return out;
  out = suspension->GetLocalWheelPositions();
  // Highest wheel centre that keeps the top of the wheel at or below the attach point on a level
  // body.
  const float h = c->SuspensionAttachPoint - c->WheelDiameter * 0.5f;
  const float roll = std::tan(_carBodyTilt ? _carBodyTilt->GetRollRadians() : 0.0f);
  // Half the track times the tangent is the height change at each side. A roll of -10 degrees with
  // a 1.56 m track gives a of about -0.14, so the left cap rises 0.14 m and the right one drops as
  // much.
  const float a = roll * c->FrontWheelsDistance * 0.5f;
  const float b = roll * c->RearWheelsDistance * 0.5f;
  const float cap[4] = {h - a, h + a, h - b, h + b};
  for (int i = 0; i < 4; ++i) out[i].y = std::min(cap[i], out[i].y);
  return out;
}

void CarBodyView::PlaceWheels() {
  // Without a record or suspension the computed positions are all zero, which would pull every
  // wheel to the car's origin, so the containers stay where they are.
  if (!_carController || !_carController->GetCarConfiguration() || !_carSuspension) return;
  const std::array<Vec3, 4> p = WheelContainerPositions();
  for (int i = 0; i < 4; ++i)
    if (GameObject* container = WheelContainer(i)) container->transform().setLocalPosition(p[i]);
}

} // namespace velora
