#pragma once
#include "car/SurfaceType.h"

namespace velora {

/// Grip and score factors of one car on one road surface.
struct SurfaceTypeConfiguration {
  SurfaceTypeConfiguration() = default;
  SurfaceTypeConfiguration(velora::SurfaceType surfaceType, float gripMultiplier, float scoreMultiplier)
      : SurfaceType(surfaceType), GripMultiplier(gripMultiplier), ScoreMultiplier(scoreMultiplier) {}

  velora::SurfaceType SurfaceType = velora::SurfaceType::none;
  /// Factor on sideways tyre friction while a wheel is on this surface.
  float GripMultiplier = 0.0f;
  /// Factor on drift score while a wheel is on this surface.
  float ScoreMultiplier = 0.0f;
};

} // namespace velora
