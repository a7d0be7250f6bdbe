/*
 * Works the angle out from the game clock instead of adding it up, and rewrites only the z Euler
 * angle.
 */
#include "camera/RotateOscillate.h"

#include "engine/core/World.h"

#include <cmath>

namespace velora {

void RotateOscillate::start() {
  rt = gameObject();
  if (samey) inity = samey->transform().position().y;
}

void RotateOscillate::update() {
  if (rt) {
    engine::Transform& t = rt->transform();
    const engine::Vec3 e = t.eulerAngles();
    const float z = static_cast<float>(std::sin(time().time() * speed)) * maxRotate;
    t.setEulerAngles(engine::Vec3(e.x, e.y, z));
  }
  // Only the current x survives; z is forced to 0.
  if (samey) samey->transform().setPosition(engine::Vec3(samey->transform().position().x, inity, 0.0f));
}

} // namespace velora
