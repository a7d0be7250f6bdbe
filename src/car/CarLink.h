#pragma once
// A reference to the car's ICarController that reads as absent once the car is
// gone: the component's handle, with the interface looked up once for the
// component it holds (so a copy redirected to another car finds that car's).
#include "car/ICarController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string_view>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace velora {

class CarLink {
public:
  CarLink() = default;
  explicit CarLink(engine::Component* carComponent);

  /// The first controller among the object's components, or an empty link.
  static CarLink OnObject(const engine::GameObject& object);
  /// The controller on the active object carrying the tag, or an empty link.
  static CarLink FindWithTag(engine::World& world, std::string_view tag);

  ICarController* get() const {
    engine::Component* c = _component.get();
    if (!c) return nullptr;
    if (!(_controllerOf == _component)) {
      _controller = dynamic_cast<ICarController*>(c);
      _controllerOf = _component;
    }
    return _controller;
  }
  ICarController* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  engine::Component* component() const { return _component.get(); }

private:
  engine::Handle<engine::Component> _component;
  mutable engine::Handle<engine::Component> _controllerOf; // the component _controller was found on
  mutable ICarController* _controller = nullptr;
};

} // namespace velora
