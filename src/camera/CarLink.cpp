/*
 * Pairs a component with its car interface, found by a dynamic cast; a component without that
 * interface leaves the link empty.
 */
#include "camera/CarLink.h"

#include "engine/core/World.h"

namespace velora {

CarLink::CarLink(engine::Component* carComponent)
    : _component(carComponent), _controller(dynamic_cast<ICarController*>(carComponent)) {
  if (!_controller) _component.reset();
}

CarLink CarLink::FindWithTag(engine::World& world, std::string_view tag) {
  engine::GameObject* o = world.findWithTag(tag);
  if (!o) return {};
  for (const auto& c : o->components())
    if (dynamic_cast<ICarController*>(c.get()) && !c->destroyRequested()) return CarLink(c.get());
  return {};
}

void CarLink::remap(const engine::ObjectRemap& remap) {
  remap.remap(_component);
  // The interface must be derived again from the remapped component, or it would still refer to
  // the old car.
  _controller = dynamic_cast<ICarController*>(_component.get());
}

} // namespace velora
