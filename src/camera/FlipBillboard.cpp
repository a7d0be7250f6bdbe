/*
 * Negates the local x scale once at start if the world x scale is negative.
 */
#include "camera/FlipBillboard.h"

#include "engine/core/World.h"

namespace velora {

void FlipBillboard::start() {
  if (transform().lossyScale().x >= 0.0f) return;
  engine::Vec3 s = transform().localScale();
  s.x = -s.x;
  transform().setLocalScale(s);
}

} // namespace velora
