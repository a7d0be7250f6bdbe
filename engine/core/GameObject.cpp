/*
 * Holds a scene object's layer, active flag and components, and passes changes on to the world
 * only once the object is registered; until then they are just stored.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  VELORA_ASSERT(layer >= 0 && layer <= 31, "layers are 0 to 31");
  // With asserts compiled out this clamp still keeps the range: 40 is stored as 31, -3 as 0.
  const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  if (clamped != layer_) ++layerChanges_;
  layer_ = clamped;
}

void GameObject::setLayerRecursively(int layer) {
  setLayer(layer);
  for (Transform* c : transform_.children()) c->gameObject().setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (registered_) world_->refreshActive(*this);
}

void GameObject::attach(std::unique_ptr<Component> c, const ComponentType* type) {
  c->owner_ = this;
  c->componentType_ = type;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Taken through ref, since c was emptied by the move above.
  if (registered_ && activeInHierarchy_ && !destroyRequested_) world_->componentBecameActive(ref);
}

void GameObject::onParentChanged() {
  if (!registered_) return;
  // An object moved to the root has no parent to follow, so its scene stays as it was.
  if (Transform* p = transform_.parent()) world_->setSceneOfTree(*this, p->gameObject().scene_);
  world_->refreshActive(*this);
}

} // namespace engine
