#include "content/look/Look.h"

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rendering.h"

namespace content {

using namespace engine;

void addDaylight(World& world) {
  RenderSettings& env = world.module<Rendering>().settings();
  env.skyTopColor = color::hex(0x3D7CCB);
  env.skyHorizonColor = color::hex(0xCFE0EC);
  env.skyGroundColor = color::hex(0xB9C7CF);
  env.skyExponent = 0.55f;
  env.ambientSkyColor = color::hex(0x7A8DA8);
  env.ambientGroundColor = color::hex(0x5C5646);
  env.ambientIntensity = 1.0f;
  env.fog = true;
  env.fogMode = FogMode::linear;
  env.fogColor = color::hex(0xCFE0EC);
  env.fogStartDistance = 60.0f;
  env.fogEndDistance = 260.0f;
  env.sunSize = 3.0f;
  env.sunGlow = 0.5f;

  GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({50.0f, 35.0f, 0.0f});
  Light& light = sun.addComponent<Light>();
  light.color = color::hex(0xFFF3DE);
  light.intensity = 0.95f;
  light.shadowStrength = 0.7f;
}

MeshRenderer& addLitRenderer(GameObject& object, bool castShadows) {
  // Copies of a template share the material; the colours live in the mesh.
  MeshRenderer& r = object.addComponent<MeshRenderer>();
  r.setMaterial(makeMaterial(Shader::lit));
  r.castShadows = castShadows;
  return r;
}

} // namespace content
