#include "Utils/ObjectBoundsCalculator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace velora {

void ObjectBoundsCalculator::awake() {
  if (_calculateOnAwake) RecalculateBounds();
}

void ObjectBoundsCalculator::update() {
  if (_calculateOnUpdate) RecalculateBounds();
}

void ObjectBoundsCalculator::RecalculateBounds() {
  bool any = false;
  engine::Bounds result;
  auto merge = [&](const engine::Bounds& b) {
    if (!any) result = b;
    else result.encapsulate(b);
    any = true;
  };
  std::vector<engine::Renderer*> renderers;
  gameObject().getComponentsInChildren(renderers);
  for (const engine::Renderer* r : renderers) merge(r->bounds());
  std::vector<engine::Collider*> colliders;
  gameObject().getComponentsInChildren(colliders);
  for (const engine::Collider* c : colliders) merge(c->bounds());
  _bounds = any ? result : engine::Bounds{};
}

} // namespace velora
