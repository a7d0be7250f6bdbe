/*
 * Moves the canvas group's alpha a share of the way to _targetAlpha each frame. With no group on
 * the object, fades do nothing and _GetCurrentAlpha gives 0.
 */
#include "ui/SimpleFadeInAndOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include "engine/core/Math.h"

namespace velora {

void SimpleFadeInAndOut::awake() { _canvasGroup = getComponent<engine::ui::CanvasGroup>(); }

void SimpleFadeInAndOut::start() {
  // Target and alpha are set together so the first frames show no fade; a Fade made before start
  // is overwritten.
  _targetAlpha = _startVisible ? 1.0f : 0.0f;
  _SetAlpha(_targetAlpha);
}

void SimpleFadeInAndOut::update() {
  if (auto* g = _canvasGroup.get())
    g->alpha = engine::math::lerp(g->alpha, _targetAlpha, time().unscaledDeltaTime() * _fadeLerpSpeed);
}

void SimpleFadeInAndOut::_SetAlpha(float a) {
  if (auto* g = _canvasGroup.get()) g->alpha = a;
}

float SimpleFadeInAndOut::_GetCurrentAlpha() const {
  const auto* g = _canvasGroup.get();
  return g ? g->alpha : 0.0f;
}

} // namespace velora
