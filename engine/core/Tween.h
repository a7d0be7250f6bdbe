#pragma once
// Tweens: a value moving from one end to another over a time, shaped by an ease
// curve, for the interface's slides, pops and fades. A tween is a plain value
// stepped by whoever owns it, with the scaled frame time or the unscaled one
// (what must move while the game is paused), so running one allocates nothing.
// approach() is the per-frame exponential smoothing the game's own fades and
// slides use: value = lerp(value, target, frame time x rate).
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {

enum class Ease {
  linear,
  inQuad, outQuad, inOutQuad,
  inCubic, outCubic, inOutCubic,
  inOutSine,
  /// Overshoots its end a little and settles back: a pop.
  outBack,
  /// Falls into place with a few shrinking bounces.
  outBounce,
};

/// The curve at t, clamped to [0, 1]: 0 at 0, 1 at 1 (outBack passes 1 on the way).
float ease(Ease curve, float t);

/// Which clock a tween runs on.
enum class TimeMode { scaled, unscaled };

inline float frameTime(const Time& time, TimeMode mode) {
  return mode == TimeMode::scaled ? time.deltaTime() : time.unscaledDeltaTime();
}

/// value moved toward target by lerp with factor dt x rate (clamped to 1).
template <class T>
T approach(const T& value, const T& target, float dt, float rate) {
  float k = math::clamp01(dt * rate);
  return value + (target - value) * k;
}

template <class T>
struct Tween {
  T from{}, to{};
  /// s; 0 jumps to the end at the next step.
  float duration = 0.25f;
  Ease curve = Ease::outCubic;
  /// s since the start.
  float elapsed = 0.0f;
  bool running = false;

  void start(const T& a, const T& b, float seconds, Ease e = Ease::outCubic) {
    from = a;
    to = b;
    duration = seconds > 0.0f ? seconds : 0.0f;
    curve = e;
    elapsed = 0.0f;
    running = true;
  }
  /// [0, 1] of the way, before easing.
  float progress() const { return duration > 0.0f ? math::clamp01(elapsed / duration) : 1.0f; }
  T value() const { return from + (to - from) * ease(curve, progress()); }
  /// Advances by dt seconds and returns the new value; stops at the end.
  T step(float dt) {
    if (running) {
      elapsed += dt > 0.0f ? dt : 0.0f;
      if (progress() >= 1.0f) running = false;
    }
    return value();
  }
  bool done() const { return !running; }
};

} // namespace engine
