/*
 * Waits out the delay, then each frame closes a deltaTime * lerpSpeed share of the remaining gap,
 * so the move slows as it nears its target.
 */
#include "camera/IntroMoveTransform.h"

#include "engine/core/World.h"

namespace velora {

void IntroMoveTransform::start() {
  if (_start) transform().setPosition(_start->transform().position());
}

void IntroMoveTransform::update() {
  if (t <= delay) {
    t += time().deltaTime();
    return;
  }
  if (!end) return;
  transform().setPosition(
      engine::math::lerp(transform().position(), end->transform().position(), time().deltaTime() * lerpSpeed));
}

} // namespace velora
