#include "engine/core/VirtualFinger.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Touch* findFinger(InputState& state) {
  for (Touch& t : state.touches)
    if (t.isVirtual) return &t;
  return nullptr;
}

} // namespace

Vec2 VirtualFinger::screenFraction() const {
  const float reach = math::clamp(travel, 0.0f, 0.5f);
  return Vec2(0.5f + offset_ * reach, math::clamp01(originHeight));
}

Vec2 VirtualFinger::pixelPosition(const InputState& s) const {
  return screenFraction() * Vec2(static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight));
}

void VirtualFinger::update(InputState& s, float deltaTime) {
  const float dt = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0f;
  // Typing into a text field must not steer, nor walking a screen's buttons.
  const bool keys = !s.textInputActive && !s.navigationActive;
  const bool pad = !s.navigationActive;
  const bool left =
      (keys && (s.getKey(Key::left) || s.getKey(Key::a))) || (pad && s.getGamepadButton(GamepadButton::dpadLeft));
  const bool right =
      (keys && (s.getKey(Key::right) || s.getKey(Key::d))) || (pad && s.getGamepadButton(GamepadButton::dpadRight));
  const float stick = std::isfinite(s.gamepadStick.x) ? s.gamepadStick.x : 0.0f;
  const bool steering = left || right || stick != 0.0f;
  const float target = math::clamp(static_cast<float>(right) - static_cast<float>(left) + stick, -1.0f, 1.0f);

  Touch* finger = findFinger(s);
  if (finger && !down_) {
    // Not ours to keep (a script or a back end left it): start clean.
    std::erase_if(s.touches, [](const Touch& t) { return t.isVirtual; });
    finger = nullptr;
  }
  // The state is shared: someone may have cleared its touches since the last frame.
  if (!finger && down_) {
    down_ = false;
    offset_ = 0.0f;
  }

  if (s.realTouchActive() || s.getMouseButton(MouseButton::left)) {
    if (finger) {
      // Lift, behind the real touches, so "the first touch" is a real one this frame.
      Touch lifted = *finger;
      lifted.phase = TouchPhase::ended;
      std::erase_if(s.touches, [](const Touch& t) { return t.isVirtual; });
      s.touches.push_back(lifted);
    }
    down_ = false;
    offset_ = 0.0f;
    return;
  }

  if (!down_) {
    if (!steering) return;
    // The first frame is at the origin, so a slider measured from the press point starts at zero.
    down_ = true;
    offset_ = 0.0f;
    Touch t;
    t.id = kTouchId;
    t.position = pixelPosition(s);
    t.screenFraction = screenFraction();
    t.phase = TouchPhase::began;
    t.isVirtual = true;
    s.touches.push_back(t);
    return;
  }

  const float reach = std::max(1e-3f, math::clamp(travel, 0.0f, 0.5f));
  if (steering) {
    offset_ = math::moveTowards(offset_, target, dt * speed / reach);
  } else {
    const float ease = returnTime > 0.0f ? std::abs(offset_) * (1.0f - std::exp(-dt / returnTime)) : 1.0f;
    offset_ = math::moveTowards(offset_, 0.0f, std::max(ease, dt * minReturnSpeed / reach));
  }
  const Vec2 p = pixelPosition(s);
  const Vec2 moved = p - finger->position;
  finger->deltaPosition += moved;
  finger->position = p;
  finger->screenFraction = screenFraction();
  if (!steering && offset_ == 0.0f) {
    finger->phase = TouchPhase::ended;
    down_ = false;
  } else if (finger->phase == TouchPhase::stationary && (moved.x != 0.0f || moved.y != 0.0f)) {
    finger->phase = TouchPhase::moved;
  }
}

} // namespace engine
