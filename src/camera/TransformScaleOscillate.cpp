/*
 * Derives the scale from world time on a sine wave each frame, so it keeps no state of its own
 * between frames.
 */
#include "camera/TransformScaleOscillate.h"

#include "engine/core/World.h"

#include <cmath>

namespace velora {

void TransformScaleOscillate::update() {
  const double phase = _oscillationPeriod > 0.0f
                           ? std::sin(2.0 * engine::math::kPi * time().time() / _oscillationPeriod)
                           : 0.0;
  // Maps the sine's [-1, 1] onto [0, 1].
  const float k = 0.5f * static_cast<float>(phase) + 0.5f;
  transform().setLocalScale(_minSize + (_maxSize - _minSize) * k);
}

} // namespace velora
