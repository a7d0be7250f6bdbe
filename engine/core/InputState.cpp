/*
 * Clears what lasted one frame before a back end samples again, and turns raw stick positions into
 * a round, rescaled range.
 */
#include "engine/core/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool InputState::realTouchActive() const {
  for (const Touch& t : touches)
    if (!t.isVirtual) return true;
  return false;
}

void InputState::beginFrame() {
  mousePressed = {};
  mouseReleased = {};
  keyPressed = {};
  gamepadPressed = {};
  pauseRequested = false;
  mouseScroll = Vec2(0.0f);
  textInput.clear();
  // Ended and canceled touches go here; erase returns the next iterator, so only survivors
  // advance.
  for (auto it = touches.begin(); it != touches.end();) {
    if (it->phase == TouchPhase::ended || it->phase == TouchPhase::canceled) {
      it = touches.erase(it);
    } else {
      it->phase = TouchPhase::stationary;
      it->deltaPosition = Vec2(0.0f);
      ++it;
    }
  }
}

Vec2 applyStickDeadZone(Vec2 raw, float deadZone) {
  // The 0.99 cap keeps 1 - dz above zero for the division below.
  const float dz = math::clamp(deadZone, 0.0f, 0.99f);
  const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
  if (!(length > dz)) return Vec2(0.0f); // also a NaN from a broken driver
  // With dz = 0.24, a length of 0.62 gives 0.38 / 0.76 = 0.5.
  const float scaled = std::min(1.0f, (length - dz) / (1.0f - dz));
  Vec2 out = raw * (scaled / length);
  return Vec2(math::clamp(out.x, -1.0f, 1.0f), math::clamp(out.y, -1.0f, 1.0f));
}

} // namespace engine
