#pragma once
// Wheel models: a tyre round a rim whose spokes show the wheel turning. Authored
// at diameter 1, spinning about x, the outer face towards -x (a left-hand wheel;
// the right-hand ones are mirrored).
#include "content/cars/models/CarPalette.h"
#include "engine/core/Mesh.h"

#include <string>

namespace content {

struct WheelStyle {
  int spokes = 5;
  /// Of the wheel's radius 0.5: where the tyre's sidewall meets the rim.
  float rimRadius = 0.34f;
  float hubRadius = 0.07f;
  /// Half the tyre's width, at diameter 1: wide enough that the tyres stand out
  /// past the body's flanks, so they read from the chase camera behind the car.
  float halfWidth = 0.24f;
  /// A flat hubcap of two tones instead of spokes and holes.
  bool hubcap = false;
};

engine::MeshPtr wheelMesh(const WheelStyle& style, const CarPalette& palette, std::string name);

} // namespace content
