#pragma once
// The car's controller on the same object, reached through its interface, and
// known to be gone once its component is.
#include "car/ICarController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace velora {

class CarControllerLink {
public:
  void Find(const engine::GameObject& object) {
    _component.reset();
    _controller = nullptr;
    std::vector<engine::Component*> all;
    object.getComponents<engine::Component>(all);
    for (engine::Component* c : all)
      if (auto* controller = dynamic_cast<ICarController*>(c)) {
        _component = c;
        _controller = controller;
        return;
      }
  }
  ICarController* get() const { return _component ? _controller : nullptr; }

private:
  engine::Handle<engine::Component> _component;
  ICarController* _controller = nullptr;
};

/// The car's top speed: its drivetrain speed times the run's top-speed factor; 0 without a record.
float CarTopSpeed(const ICarController& car);
/// The player's effects volume times the sound manager's muffling: what every car sound is scaled by.
float CarSoundVolume(engine::World& world);

} // namespace velora
