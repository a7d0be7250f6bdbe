/*
 * Lays the car's light on the road as one mesh: a warm patch ahead and a red one behind, both
 * appended to the same vertex lists. Brightness sits in the vertex colours, and the additive
 * material adds it to the picture beneath, so black edges vanish. The mesh hangs on a child of the
 * car and moves with it.
 */
#include "content/look/CarNightLights.h"

#include "engine/core/Mesh.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace content {

using namespace engine;

namespace {

/// Rows across the car's axis (z, half width, brightness); each row fades to black
/// at its two ends, so the light has soft sides.
struct Row {
  float z, halfWidth, brightness;
};

void addPatch(Mesh& m, const Row* rows, int count, float y, const Color& light) {
  // Indices continue after vertices already present: the rear patch starts at 20, past the front's
  // 4 rows of 5.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const float across[] = {-1.0f, -0.45f, 0.0f, 0.45f, 1.0f};
  const float edge[] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f};
  for (int r = 0; r < count; ++r)
    for (int k = 0; k < 5; ++k) {
      m.vertices.emplace_back(across[k] * rows[r].halfWidth, y, rows[r].z);
      const float b = rows[r].brightness * edge[k];
      m.colors.emplace_back(light.x * b, light.y * b, light.z * b, 1.0f);
    }
  for (int r = 0; r + 1 < count; ++r)
    for (std::uint32_t k = 0; k < 4; ++k) {
      // c is the same column one row on, hence the 5.
      const std::uint32_t a = base + static_cast<std::uint32_t>(r) * 5 + k, c = a + 5;
      m.indices.insert(m.indices.end(), {a, a + 1, c + 1, a, c + 1, c});
    }
}

} // namespace

GameObject& addCarNightLights(World& world, GameObject& car, float groundY) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "car lights on the road";
  // Lifted slightly so the patch doesn't fight the road surface for depth.
  const float y = groundY + 0.04f;
  const Row ahead[] = {{1.9f, 0.8f, 0.45f}, {5.0f, 1.9f, 0.5f}, {10.0f, 3.2f, 0.3f}, {18.0f, 4.8f, 0.0f}};
  addPatch(*mesh, ahead, 4, y, Color(1.0f, 0.95f, 0.82f, 1.0f));
  const Row behind[] = {{-1.9f, 0.8f, 0.22f}, {-2.6f, 1.0f, 0.08f}, {-3.6f, 1.3f, 0.0f}};
  addPatch(*mesh, behind, 3, y, Color(1.0f, 0.08f, 0.06f, 1.0f));
  mesh->normals.assign(mesh->vertices.size(), math::kUp);
  mesh->recalculateBounds();

  GameObject& lights = world.createObject("Headlights", &car.transform());
  lights.addComponent<MeshFilter>().mesh = std::move(mesh);
  auto& renderer = lights.addComponent<MeshRenderer>();
  MaterialPtr material = makeMaterial(Shader::additive);
  // Rows run forward in one patch and backward in the other, so their triangles wind opposite
  // ways; culling would hide one.
  material->cull = CullMode::off;
  renderer.setMaterial(material);
  renderer.castShadows = false;
  renderer.receiveShadows = false;
  return lights;
}

} // namespace content
