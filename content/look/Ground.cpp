/*
 * Builds one flat two-coloured field with a collider and slides it along under a target. The mesh
 * is made once; after that GroundFollow only shifts the object, snapping x and z to a grid and
 * holding the height fixed.
 */
#include "content/look/Ground.h"

#include "content/common/GameLayers.h"
#include "content/look/Look.h"
#include "content/look/StageLook.h"
#include "engine/core/Mesh.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"

#include <cmath>

namespace content {

using namespace engine;

void GroundFollow::lateUpdate() {
  if (!target) return;
  const Vec3 p = target->transform().position();
  // With a step of 100, x = 149 snaps to 100 and x = 151 to 200, so the target stays within 50 m
  // of the centre on each axis.
  const Vec3 snapped(std::round(p.x / step) * step, height, std::round(p.z / step) * step);
  if (!math::equal(snapped, transform().position())) transform().setPosition(snapped);
}

GameObject& addGround(World& world, GameObject& target) { return addGround(world, target, daylightLook()); }

GameObject& addGround(World& world, GameObject& target, const StageLook& look) {
  // Cells of two colours in a pattern that repeats every `step`, so moving by whole
  // steps never shows.
  MeshBuilder b;
  // 24 cells of 50 m make a 1200 m square centred on the object. Colours repeat every two cells,
  // 100 m, so GroundFollow's step must be a multiple of that.
  const int n = 24;
  const float cell = 50.0f, half = n * cell * 0.5f;
  const Color a = look.groundA, c = look.groundB;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      Vec3 p0(x * cell - half, 0.0f, z * cell - half);
      Vec3 p1 = p0 + Vec3(cell, 0, 0), p2 = p0 + Vec3(cell, 0, cell), p3 = p0 + Vec3(0, 0, cell);
      // The cell is split along its diagonal into one triangle of each colour, swapped between
      // neighbouring cells.
      b.triangle(p0, p1, p2, (x + z) % 2 ? a : c);
      b.triangle(p0, p2, p3, (x + z) % 2 ? c : a);
    }
  GameObject& ground = world.createObject("Ground");
  ground.setLayer(kLayerGround);
  ground.addComponent<MeshFilter>().mesh = b.build("ground");
  addLitRenderer(ground, false).background = true;
  ground.addComponent<MeshCollider>(); // a static triangle mesh: it follows the field
  ground.addComponent<GroundFollow>().target = target;
  ground.transform().setPosition(Vec3(0.0f, kGroundHeight, 0.0f));
  return ground;
}

} // namespace content
