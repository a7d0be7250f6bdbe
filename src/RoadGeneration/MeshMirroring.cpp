/*
 * Copies a mesh and flips the order of each triangle's corners, leaving the source untouched.
 */
#include "RoadGeneration/MeshMirroring.h"

#include <utility>

namespace velora::MeshMirroring {

engine::MeshPtr WindingReversed(const engine::Mesh& mesh) {
  auto mirrored = std::make_shared<engine::Mesh>();
  mirrored->name = mesh.name + " Mirrored";
  mirrored->vertices = mesh.vertices;
  mirrored->normals = mesh.normals;
  mirrored->colors = mesh.colors;
  mirrored->uvs = mesh.uvs;
  mirrored->indices = mesh.indices;
  // Triangle (0, 1, 2) becomes (0, 2, 1); the bound i + 2 leaves an incomplete last triple alone.
  for (std::size_t i = 0; i + 2 < mirrored->indices.size(); i += 3)
    std::swap(mirrored->indices[i + 1], mirrored->indices[i + 2]);
  mirrored->bounds = mesh.bounds;
  return mirrored;
}

} // namespace velora::MeshMirroring
