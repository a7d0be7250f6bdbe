/*
 * Adds the light to its world's Rendering module on enable and removes it on disable, provided
 * that it was added.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Rendering.h"

namespace engine {

Vec3 Light::direction() const { return transform().forward(); }

void Light::onEnable() {
  world().module<Rendering>().add(*this);
  registered_ = true;
}

void Light::onDisable() {
  if (registered_) world().module<Rendering>().remove(*this);
  registered_ = false;
}

} // namespace engine
