#include "camera/EnableChildrenOnAwake.h"

#include "engine/core/World.h"

#include <vector>

namespace velora {

void EnableChildrenOnAwake::awake() {
  // Activating a child may wake components that change the tree: walk a copy.
  std::vector<engine::Transform*> children = transform().children();
  for (engine::Transform* child : children) child->gameObject().setActive(true);
}

} // namespace velora
