#pragma once
// The sun: a directional light shining along its object's +z. The first enabled
// one lights the world and may cast shadows.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

enum class LightShadows { none, hard, soft };

struct LightSettings {
  Color color = color::white;
  float intensity = 1.0f;           /// [0, ...)
  LightShadows shadows = LightShadows::soft;
  float shadowStrength = 1.0f;      /// [0, 1]; 0 leaves shadowed ground fully lit
  float shadowBias = 0.05f;         /// m along the light
  float shadowNormalBias = 0.4f;    /// shadow texels along the surface normal
};

class Light : public WithSettings<Component, LightSettings> {
public:
  /// The way the light travels (unit).
  Vec3 direction() const;

  void onEnable() override;
  void onDisable() override;

private:
  bool registered_ = false;
};

} // namespace engine
