/*
 * Finds the object's MeshFilter through a cached handle and turns its mesh's vertices into world
 * bounds. The local box is kept until the mesh or its version changes; the cache is mutable, so
 * these const calls write to it. Without a mesh, the bounds shrink to the object's position.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Rendering.h"

namespace engine {

const MeshPtr* MeshRenderer::mesh() const {
  if (!cache_.filter) cache_.filter = getComponent<MeshFilter>();
  MeshFilter* f = cache_.filter.get();
  if (!f || !f->mesh) return nullptr;
  return &f->mesh;
}

Bounds MeshRenderer::localBounds() const {
  const MeshPtr* m = mesh();
  if (!m) return {};
  const Mesh& mesh = **m;
  // Two pointers have the same owner when neither orders before the other; the expired check keeps
  // a freed mesh from matching.
  bool same = !cache_.mesh.owner_before(*m) && !m->owner_before(cache_.mesh) && !cache_.mesh.expired();
  if (!same || cache_.version != mesh.version()) {
    // From the vertices themselves: a mesh whose bounds were never recalculated still culls right.
    Bounds b;
    if (!mesh.vertices.empty()) {
      Vec3 mn = mesh.vertices[0], mx = mesh.vertices[0];
      for (const Vec3& v : mesh.vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
      }
      b = Bounds::fromMinMax(mn, mx);
    }
    cache_.local = b;
    cache_.mesh = *m;
    cache_.version = mesh.version();
  }
  return cache_.local;
}

Bounds MeshRenderer::bounds() const {
  Bounds local = localBounds();
  if (!mesh()) return {transform().position(), Vec3(0.0f)};
  return local.transformed(transform().localToWorldMatrix());
}

void MeshRenderer::onEnable() {
  rendering().add(*this);
  cache_.registered = true;
}

void MeshRenderer::onDisable() {
  if (cache_.registered) rendering().remove(*this);
  cache_.registered = false;
}

} // namespace engine
