#pragma once
// A half-line in world space, for picking and ray casts.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f}; // unit length

  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
