/*
 * Builds a cube mesh of side 1 from eight shared corners, then derives its bounds and normals from
 * them.
 */
#include "RoadGeneration/MeshGeneratorUtility.h"

namespace velora::MeshGeneratorUtility {

engine::MeshPtr GenerateUnitCubeMesh(const engine::Vec3& c) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Unit Cube";
  // Corners 0 to 3 go round the bottom, and corner i + 4 sits directly above corner i.
  mesh->vertices = {
      c + engine::Vec3(-0.5f, -0.5f, -0.5f), c + engine::Vec3(0.5f, -0.5f, -0.5f),
      c + engine::Vec3(0.5f, -0.5f, 0.5f),   c + engine::Vec3(-0.5f, -0.5f, 0.5f),
      c + engine::Vec3(-0.5f, 0.5f, -0.5f),  c + engine::Vec3(0.5f, 0.5f, -0.5f),
      c + engine::Vec3(0.5f, 0.5f, 0.5f),    c + engine::Vec3(-0.5f, 0.5f, 0.5f),
  };
  // Two triangles per face, in the order bottom, top, +z, -z, -x, +x.
  mesh->indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 3, 6, 2, 3, 7, 6,
                   0, 1, 5, 0, 5, 4, 0, 7, 3, 0, 4, 7, 1, 2, 6, 1, 6, 5};
  mesh->recalculateBounds();
  mesh->recalculateNormals();
  return mesh;
}

} // namespace velora::MeshGeneratorUtility
