/*
 * Supplies the daylight preset and turns a preset into scene state: sky, ambient and fog values go
 * into the world's render settings, then a light object is created from the sun values. The ground
 * colours are carried along but not applied here.
 */
#include "content/look/StageLook.h"

#include "content/look/MoonLight.h"

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Rendering.h"

namespace content {

using namespace engine;

const StageLook& daylightLook() {
  // Built on the first call and shared afterwards. Fields not set here keep the struct's defaults,
  // such as fog from 60 to 260 m.
  static const StageLook look = [] {
    StageLook l;
    l.skyTop = color::hex(0x3D7CCB);
    l.skyHorizon = color::hex(0xCFE0EC);
    l.skyGround = color::hex(0xB9C7CF);
    l.ambientSky = color::hex(0x7A8DA8);
    l.ambientGround = color::hex(0x5C5646);
    // Equal to the horizon colour, so distant geometry fades into the sky without a visible edge.
    l.fogColor = color::hex(0xCFE0EC);
    l.sunColor = color::hex(0xFFF3DE);
    l.groundA = color::hex(0x73A34C);
    l.groundB = color::hex(0x66983F);
    return l;
  }();
  return look;
}

GameObject& applyStageLook(World& world, const StageLook& look) {
  RenderSettings& env = world.module<Rendering>().settings();
  env.skyTopColor = look.skyTop;
  env.skyHorizonColor = look.skyHorizon;
  env.skyGroundColor = look.skyGround;
  env.skyExponent = look.skyExponent;
  env.ambientSkyColor = look.ambientSky;
  env.ambientGroundColor = look.ambientGround;
  env.ambientIntensity = look.ambientIntensity;
  env.fog = true;
  env.fogMode = FogMode::linear;
  env.fogColor = look.fogColor;
  env.fogStartDistance = look.fogStart;
  env.fogEndDistance = look.fogEnd;
  env.sunSize = look.sunSize;
  env.sunGlow = look.sunGlow;

  GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles(look.sunEuler);
  Light& light = sun.addComponent<Light>();
  light.color = look.sunColor;
  light.intensity = look.sunIntensity;
  light.shadowStrength = look.shadowStrength;
  // At night MoonLight takes over the rotation, so the look's pitch is passed on, while its yaw
  // holds only until a main camera gives a heading.
  if (look.night) sun.addComponent<MoonLight>().pitch = look.sunEuler.x;
  return sun;
}

} // namespace content
