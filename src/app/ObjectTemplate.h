#pragma once
// A stored scene-object template: an inactive tree kept across scene loads, copied
// with World::instantiate. Registered as a resource so it can be found by name.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace velora {

struct ObjectTemplate {
  engine::Handle<engine::GameObject> root;
};

} // namespace velora
