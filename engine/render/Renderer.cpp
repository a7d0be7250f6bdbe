/*
 * Reads and replaces the first entry of a renderer's material list; an empty list reads as one
 * shared null pointer, so a reference can be returned.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/Rendering.h"

namespace engine {

const MaterialPtr& Renderer::material() const {
  static const MaterialPtr none;
  return materials.empty() ? none : materials.front();
}

void Renderer::setMaterial(MaterialPtr m) {
  if (materials.empty()) materials.push_back(std::move(m));
  else materials.front() = std::move(m);
}

Rendering& Renderer::rendering() const { return world().module<Rendering>(); }

} // namespace engine
