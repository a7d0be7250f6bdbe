/*
 * Advances a timer each frame and sets the target's scale from a sine of it.
 */
#include "ui/ContinuousSquashStretch.h"

#include "engine/core/Time.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace velora {

void ContinuousSquashStretch::update() {
  _timer += time().deltaTime();
  // With a 2 s period and no offset, s is 1 at 0.5 s and 0 at 1.5 s.
  const float s = 0.5f + 0.5f * std::sin(2.0f * engine::math::kPi * (_timer - _startTimerOffset) / _cyclePeriod);
  if (std::isnan(s)) return; // a period of 0
  engine::GameObject* target = _target.get();
  engine::Transform& t = target ? target->transform() : transform();
  t.setLocalScale(engine::math::lerpUnclamped(_minLocalScale, _maxLocalScale, s));
}

} // namespace velora
