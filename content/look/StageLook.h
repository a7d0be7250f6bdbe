#pragma once
// How a stage's world looks around its road: the sky, the fog, the ambient light,
// the sun and the two colours of the ground field.
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {
class World;
class GameObject;
} // namespace engine

namespace content {

struct StageLook {
  engine::Color skyTop, skyHorizon, skyGround;
  float skyExponent = 0.55f; ///< > 0; below 1 the horizon band is narrow
  engine::Color ambientSky, ambientGround;
  float ambientIntensity = 1.0f;
  engine::Color fogColor;
  float fogStart = 60.0f; ///< m
  float fogEnd = 260.0f;  ///< m
  float sunSize = 3.0f;   ///< degrees across the disc; 0 hides it
  float sunGlow = 0.5f;   ///< [0, 1]
  engine::Color sunColor;
  float sunIntensity = 0.95f;
  float shadowStrength = 0.7f; ///< [0, 1]
  engine::Vec3 sunEuler{50.0f, 35.0f, 0.0f}; ///< degrees
  /// The ground field's checker colours.
  engine::Color groundA, groundB;
  /// After dark: lamps throw pools of light on the road and cars light the road
  /// ahead of them.
  bool night = false;
};

/// A clear day over green fields: the forest's look and the demos'.
const StageLook& daylightLook();

/// Sets the scene's sky, fog and ambient light and adds the sun ("Sun").
engine::GameObject& applyStageLook(engine::World& world, const StageLook& look);

} // namespace content
