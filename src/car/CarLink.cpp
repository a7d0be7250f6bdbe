/*
 * Finds the car's controller among an object's components and wraps it in a link, which stays
 * empty when nothing suitable is found.
 */
#include "car/CarLink.h"

#include "engine/core/World.h"

namespace velora {

CarLink::CarLink(engine::Component* carComponent)
    : _component(carComponent), _controllerOf(_component), _controller(dynamic_cast<ICarController*>(carComponent)) {
  // Dropping the handle makes a component that is no controller read as absent.
  if (!_controller) _component.reset();
}

CarLink CarLink::OnObject(const engine::GameObject& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<ICarController*>(c.get()) && !c->destroyRequested()) return CarLink(c.get());
  return {};
}

CarLink CarLink::FindWithTag(engine::World& world, std::string_view tag) {
  engine::GameObject* o = world.findWithTag(tag);
  return o ? OnObject(*o) : CarLink();
}

} // namespace velora
