#include "engine/core/SyntheticTouchInput.h"

namespace engine {

void SyntheticTouchInput::sample(InputState& state, long frame, float deltaTime) {
  if (inner_) {
    // The inner back end keeps its own picture of the real pointers, untouched by the finger.
    innerState_.textInputActive = state.textInputActive;
    inner_->sample(innerState_, frame, deltaTime);
    state = innerState_;
  } else {
    state.beginFrame();
    std::erase_if(state.touches, [](const Touch& t) { return t.id == kTouchId; });
  }
  if (!finger_) {
    down_ = false;
    return;
  }
  state.touches.clear();
  state.mouseHeld = {};
  state.mousePressed = {};
  // Marked virtual: it steers, but presses no widget.
  const Vec2 pixel = fraction_ ? *finger_ * Vec2(static_cast<float>(state.screenWidth), static_cast<float>(state.screenHeight))
                              : *finger_;
  Touch t;
  t.id = kTouchId;
  t.position = pixel;
  if (fraction_) t.screenFraction = *finger_;
  t.deltaPosition = down_ ? pixel - last_ : Vec2(0.0f);
  t.phase = !down_ ? TouchPhase::began : (t.deltaPosition == Vec2(0.0f) ? TouchPhase::stationary : TouchPhase::moved);
  t.isVirtual = true;
  state.touches.push_back(t);
  last_ = pixel;
  down_ = true;
}

} // namespace engine
