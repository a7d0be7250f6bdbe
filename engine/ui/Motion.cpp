/*
 * Animates an element's position, scale and opacity with three independent tweens that may
 * overlap. Starting one applies it at once with a zero step, so its first value is in place
 * without waiting for update(), which advances the running ones by the frame time of the chosen
 * mode.
 */
#include "engine/ui/Motion.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Motion::awake() { VELORA_ASSERT(getComponent<RectTransform>() != nullptr, "Motion moves an interface element"); }

// Adds a canvas group on first use, so fading needs no setup.
CanvasGroup& Motion::group() {
  auto* g = getComponent<CanvasGroup>();
  return g ? *g : gameObject().addComponent<CanvasGroup>();
}

void Motion::slideTo(Vec2 position, float seconds, Ease curve) {
  auto* r = getComponent<RectTransform>();
  if (!r) return;
  slide_.start(r->anchoredPosition(), position, seconds, curve);
  apply(0.0f);
}

// Called while a slide is halfway from 0 to 100, an offset of -300 starts at -200 and still ends
// at 100, not 50.
void Motion::slideFrom(Vec2 offset, float seconds, Ease curve) {
  auto* r = getComponent<RectTransform>();
  if (!r) return;
  // Where a slide in progress is headed is the element's place.
  Vec2 home = slide_.running ? slide_.to : r->anchoredPosition();
  slide_.start(home + offset, home, seconds, curve);
  apply(0.0f);
}

void Motion::pop(float scale, float seconds, Ease curve) {
  pop_.start(scale, 1.0f, seconds, curve);
  apply(0.0f);
}

void Motion::fadeTo(float alpha, float seconds, Ease curve) {
  fade_.start(group().alpha, math::clamp01(alpha), seconds, curve);
  apply(0.0f);
}

void Motion::finish() {
  // Pushes elapsed time far beyond any ordinary duration; apply() then steps only the tweens still
  // running.
  slide_.elapsed = pop_.elapsed = fade_.elapsed = 1e9f;
  apply(0.0f);
}

void Motion::apply(float dt) {
  if (slide_.running) {
    Vec2 p = slide_.step(dt);
    if (auto* r = getComponent<RectTransform>()) r->setAnchoredPosition(p);
  }
  if (pop_.running) {
    float s = pop_.step(dt);
    Vec3 scale = transform().localScale();
    transform().setLocalScale(Vec3(s, s, scale.z));
  }
  if (fade_.running) group().alpha = fade_.step(dt);
}

void Motion::update() {
  if (moving()) apply(frameTime(time(), timeMode));
}

} // namespace engine::ui
