/*
 * Keeps the last steering state given to UpdateParameters and, in update, fades the bar, places it
 * and moves its pointer to match. The state is only stored, so the last call before an update
 * wins.
 */
#include "ui/SteeringSlider.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace velora {

void SteeringSlider::start() {
  if (engine::ui::CanvasGroup* g = sliderContainerCG.get()) {
    // The laid-out alpha becomes the full level for later fades, so it must be read before the bar
    // is hidden.
    _sliderAlpha = g->alpha;
    g->alpha = 0.0f;
  }
}

void SteeringSlider::UpdateParameters(bool show, engine::Vec2 centrePosition, float width, float steeringValue) {
  _lastShow = show;
  _lastCenterPosition = centrePosition;
  _lastWidth = width;
  _lastSteeringValue = steeringValue;
}

void SteeringSlider::update() {
  if (engine::ui::CanvasGroup* g = sliderContainerCG.get())
    g->alpha = engine::math::lerp(g->alpha, (_lastShow ? 1.0f : 0.0f) * _sliderAlpha,
                                  std::min(1.0f, time().unscaledDeltaTime() * sliderAppearSpeed));
  // While hidden the bar keeps its last place and length, so it fades out where it was.
  if (!_lastShow) return;
  engine::ui::RectTransform* container = sliderContainer.get();
  engine::ui::RectTransform* area = canvas.get();
  if (!container || !area) return;
  // The bar lies along x: its length is the slider's share of the 800-unit width,
  // its thickness the one it was laid out with.
  const engine::Vec2 size(_lastWidth * 800.0f, container->sizeDelta().y);
  if (size != container->sizeDelta()) container->setSizeDelta(size);
  maxSteeringSliderWidth = static_cast<int>(std::floor(size.x));
  const float W = area->rect().width, H = area->rect().height;
  // An x of 0.5 on an 800-wide canvas gives 200; a y of -0.5 on a 400-high one gives 100, as -1
  // maps to 0.
  const engine::Vec2 at(_lastCenterPosition.x * W / 2.0f, (_lastCenterPosition.y + 1.0f) * H / 2.0f);
  if (at != container->anchoredPosition()) container->setAnchoredPosition(at);
  if (engine::ui::RectTransform* pointer = steeringPointer.get()) {
    // Steering and x have opposite signs: 0.5 on a 400-unit bar gives -100.
    const float goal = -_lastSteeringValue * static_cast<float>(maxSteeringSliderWidth) / 2.0f;
    const float x = engine::math::lerp(pointer->anchoredPosition().x, goal,
                                       std::min(1.0f, time().deltaTime() * steeringSliderSpeed));
    if (x != pointer->anchoredPosition().x || pointer->anchoredPosition().y != 0.0f)
      pointer->setAnchoredPosition({x, 0.0f});
  }
}

} // namespace velora
