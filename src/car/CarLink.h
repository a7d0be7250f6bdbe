#pragma once
// A reference to the car's ICarController that reads as absent once the car is
// gone: the component's handle, with the interface looked up once.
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

  ICarController* get() const { return _component ? _controller : nullptr; }
  ICarController* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  engine::Component* component() const { return _component.get(); }
  void remap(const engine::ObjectRemap& remap);

private:
  engine::Handle<engine::Component> _component;
  ICarController* _controller = nullptr;
};

} // namespace velora
