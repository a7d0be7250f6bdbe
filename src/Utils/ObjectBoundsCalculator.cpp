/*
 * Measures at awake, on each update or on an explicit call, as the two flags choose; GetBounds
 * returns the last result without measuring.
 */
#include "Utils/ObjectBoundsCalculator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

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
    // The first box replaces the default one, which would otherwise be merged into the result.
    if (!any) result = b;
    else result.encapsulate(b);
    any = true;
  };
  _renderers.clear();
  gameObject().getComponentsInChildren(_renderers);
  for (const engine::Renderer* r : _renderers) merge(r->bounds());
  _colliders.clear();
  gameObject().getComponentsInChildren(_colliders);
  for (const engine::Collider* c : _colliders) merge(c->bounds());
  _bounds = any ? result : engine::Bounds{};
}

} // namespace velora
