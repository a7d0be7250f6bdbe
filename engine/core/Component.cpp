/*
 * Forwards a component's requests to its owner object and that object's world, which holds the
 * clock, routines and delayed calls, and keeps the program-wide list of component types.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Types list themselves from initialisers in other source files, whose order is not fixed, so the
// list is built on first use.
std::vector<const ComponentType*>& listedTypes() {
  static std::vector<const ComponentType*> types;
  return types;
}
} // namespace

void detail::listComponentType(const ComponentType& type) { listedTypes().push_back(&type); }

const std::vector<const ComponentType*>& componentTypes() { return listedTypes(); }

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const Time& Component::time() const { return owner_->world().time(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner, or before its object is registered, only the flag changes and the world is
  // not told.
  if (owner_ && owner_->registered_) owner_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyRequested_ && !owner_->destroyRequested();
}

RoutineId Component::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { world().stopRoutine(id); }
void Component::stopAllRoutines() { world().stopRoutines(*this); }
void Component::invoke(std::function<void()> fn, float delaySeconds) { world().invoke(*this, std::move(fn), delaySeconds); }
void Component::cancelInvokes() { world().cancelInvokes(*this); }

} // namespace engine
