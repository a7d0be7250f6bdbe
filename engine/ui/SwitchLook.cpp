/*
 * Each update compares the toggle with the state last shown and, when they differ, starts a tween
 * whose value show turns into knob position and track colour. start sets the first look without a
 * glide.
 */
#include "engine/ui/SwitchLook.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SwitchLook::show(float t) {
  if (RectTransform* k = knob.get()) {
    // The knob's pivot travels with it, so it stays inside the track at both ends.
    Vec2 at(t, 0.5f);
    k->setAnchors(at, at);
    k->setPivot(at);
    // An inset of 3 gives +3 at t = 0 and -3 at t = 1.
    k->setAnchoredPosition(Vec2(inset * (1.0f - 2.0f * t), 0.0f));
  }
  if (Image* i = track.get()) i->setColor(color::lerp(offColor, onColor, t));
}

void SwitchLook::start() {
  Toggle* t = toggle.get();
  shownOn_ = t && t->isOn();
  started_ = true;
  show(shownOn_ ? 1.0f : 0.0f);
}

void SwitchLook::update() {
  Toggle* t = toggle.get();
  if (!t || !started_) return;
  if (t->isOn() != shownOn_) {
    shownOn_ = t->isOn();
    // A flip in mid-glide starts from where the knob is, so it doesn't jump.
    float from = move_.running ? move_.value() : (shownOn_ ? 0.0f : 1.0f);
    move_.start(from, shownOn_ ? 1.0f : 0.0f, seconds, Ease::outCubic);
  }
  if (move_.running) show(move_.step(time().unscaledDeltaTime()));
}

} // namespace engine::ui
