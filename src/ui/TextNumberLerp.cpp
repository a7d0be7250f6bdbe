/*
 * Closes part of the gap between currentFloat and target each frame and writes the rounded number
 * only when it differs from the one shown.
 */
#include "ui/TextNumberLerp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include "engine/core/Math.h"
#include "engine/ui/NumberFormat.h"

namespace velora {

void TextNumberLerp::awake() {
  _text = getComponent<engine::ui::Text>();
  Show(engine::math::roundToInt(currentFloat));
}

void TextNumberLerp::Set(int newTarget, bool instant) {
  target = newTarget;
  if (instant) currentFloat = static_cast<float>(newTarget);
  Show(newTarget);
}

void TextNumberLerp::update() {
  // At speed 1, a 0.1 s frame takes 0 to 10 on the way to 100, and the next takes it to 19.
  currentFloat = engine::math::lerp(currentFloat, static_cast<float>(target), time().deltaTime() * speed);
  Show(engine::math::roundToInt(currentFloat));
}

void TextNumberLerp::Show(int value) {
  // _hasShown lets a first value of 0 through, though _shown starts at 0 too.
  if (_hasShown && value == _shown) return;
  _shown = value;
  _hasShown = true;
  if (engine::ui::Text* t = _text.get()) t->setText(engine::ui::formatNumber(value));
}

} // namespace velora
