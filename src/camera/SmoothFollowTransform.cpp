/*
 * Each late update closes the same deltaTime * _lerpSpeed share of the position and rotation gaps,
 * so the object trails a moving target.
 */
#include "camera/SmoothFollowTransform.h"

#include "engine/core/World.h"

namespace velora {

namespace math = engine::math;

void SmoothFollowTransform::lateUpdate() {
  if (!_toFollow) return;
  const float k = time().deltaTime() * _lerpSpeed;
  const engine::Transform& other = _toFollow->transform();
  engine::Transform& t = transform();
  t.setPositionAndRotation(math::lerp(t.position(), other.position(), k),
                           math::lerp(t.rotation(), other.rotation(), k));
}

} // namespace velora
