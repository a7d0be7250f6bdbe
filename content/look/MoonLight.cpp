/*
 * Turns its object every frame to the main camera's compass heading plus an offset, at a set
 * pitch.
 */
#include "content/look/MoonLight.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Rendering.h"

#include <cmath>

namespace content {

using namespace engine;

void MoonLight::lateUpdate() {
  const Rendering* rendering = world().findModule<Rendering>();
  const Camera* camera = rendering ? rendering->mainCamera() : nullptr;
  if (!camera) return;
  const Vec3 f = camera->transform().forward();
  // A camera looking straight up or down has no heading, so the last rotation is kept.
  if (f.x * f.x + f.z * f.z < 1e-6f) return;
  const float heading = std::atan2(f.x, f.z) * math::kRad2Deg;
  transform().setEulerAngles({pitch, heading + yawOffset, 0.0f});
}

} // namespace content
