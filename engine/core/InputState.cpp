#include "engine/core/InputState.h"

namespace engine {

void InputState::beginFrame() {
  mousePressed = {};
  mouseReleased = {};
  keyPressed = {};
  mouseScroll = Vec2(0.0f);
  textInput.clear();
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

} // namespace engine
