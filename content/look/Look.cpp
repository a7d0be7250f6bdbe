#include "content/look/Look.h"
#include "content/look/StageLook.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rendering.h"

namespace content {

using namespace engine;

void addDaylight(World& world) { applyStageLook(world, daylightLook()); }

MeshRenderer& addLitRenderer(GameObject& object, bool castShadows) {
  // Copies of a template share the material; the colours live in the mesh.
  MeshRenderer& r = object.addComponent<MeshRenderer>();
  r.setMaterial(makeMaterial(Shader::lit));
  r.castShadows = castShadows;
  return r;
}

} // namespace content
