#pragma once
// Per-scene lighting environment: ambient light, fog and the sky gradient that
// cameras clearing to the sky draw behind everything.
#include "engine/render/Color.h"

namespace engine {

enum class FogMode { linear, exponential, exponentialSquared };

struct RenderSettings {
  // Ambient light from above and from below, blended by the surface's facing.
  Color ambientSkyColor = color::hex(0x9DB4D0);
  Color ambientGroundColor = color::hex(0x5E5A52);
  float ambientIntensity = 1.0f;

  bool fog = false;
  FogMode fogMode = FogMode::linear;
  Color fogColor = color::hex(0xC9D8E6);
  float fogStartDistance = 30.0f; /// m, linear fog
  float fogEndDistance = 250.0f;  /// m, linear fog
  float fogDensity = 0.01f;       /// 1/m, exponential fog

  // Sky gradient by the height of the view direction.
  Color skyTopColor = color::hex(0x3F7CC4);
  Color skyHorizonColor = color::hex(0xC9DCEB);
  Color skyGroundColor = color::hex(0x8F9AA3);
  float skyExponent = 0.6f;  /// > 0; below 1 the horizon band is narrow
  float sunSize = 2.5f;      /// degrees across the disc; 0 hides it
  float sunGlow = 0.35f;     /// [0, 1] the halo around the sun
};

} // namespace engine
