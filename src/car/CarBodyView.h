#pragma once
// Dresses the invisible physics car: builds the visible body and four wheels from
// the installed record's templates, and keeps the wheels on the ground the
// suspension found. Every SetCarConfiguration rebuilds them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <array>

namespace velora {

class CarBodyTilt;
class CarConfiguration;
class CarController;
class CarSuspension;

struct CarBodyViewSettings {
  /// Authored children of the car.
  engine::Handle<engine::GameObject> _bodyContainer;
  engine::Handle<engine::GameObject> _flWheelContainer;
  engine::Handle<engine::GameObject> _frWheelContainer;
  engine::Handle<engine::GameObject> _rlWheelContainer;
  engine::Handle<engine::GameObject> _rrWheelContainer;
  /// The current instances, front-left to rear-right.
  std::array<engine::Handle<engine::GameObject>, 4> _wheels;
  engine::Handle<engine::GameObject> _body;
  /// Templates in use.
  engine::Handle<engine::GameObject> _currentBody;
  engine::Handle<engine::GameObject> _currentFLWheel;
};

class CarBodyView : public engine::WithSettings<engine::Component, CarBodyViewSettings> {
public:
  /// Shows the record's Body and Wheel templates.
  void Set(CarConfiguration& carConfiguration);
  /// Shows these templates instead (either may be empty: nothing is shown for it).
  void Set(const engine::Handle<engine::GameObject>& body, const engine::Handle<engine::GameObject>& wheel);
  /// Rebuilds body and wheels from the current templates.
  void UpdateView();
  /// Car-frame wheel container positions: on the suspension's ground, never above
  /// the (rolled) attach height less the radius.
  std::array<engine::Vec3, 4> WheelContainerPositions() const;

  void awake() override;
  void lateUpdate() override { PlaceWheels(); }

private:
  void PlaceWheels();
  engine::GameObject* WheelContainer(int wheel) const;
  engine::Handle<engine::GameObject> Show(const engine::Handle<engine::GameObject>& model, engine::GameObject& parent);
  static void Remove(engine::Handle<engine::GameObject>& instance);

  engine::Handle<CarController> _carController;
  engine::Handle<CarSuspension> _carSuspension;
  engine::Handle<CarBodyTilt> _carBodyTilt;
};

} // namespace velora
