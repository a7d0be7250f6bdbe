/*
 * Runs timeRunning from 0 to 1 after a Pop and derives both scale and alpha from it, so restarting
 * a pop needs only that one field reset.
 */
#include "ui/TextPop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace velora {

void TextPop::awake() { text = getComponent<engine::ui::Text>(); }

void TextPop::start() {
  engine::ui::Text* t = text.get();
  if (!t) return;
  originalSize = t->fontSize();
  timeRunning = 1.0f;
  // Matches the alpha update gives at rest, so a fading text stays hidden until it pops.
  if (fade) t->setAlpha(0.0f);
}

void TextPop::update() {
  engine::ui::Text* t = text.get();
  if (!t) return;
  timeRunning = std::min(1.0f, timeRunning + time().deltaTime() * speedMultiplier);
  // A curve value of 1 with sizeMultipler 0.5 gives 1.5 times the size.
  const float scale = 1.0f + sizeCurve.evaluate(timeRunning) * sizeMultipler;
  if (scale != _scale) {
    _scale = scale;
    engine::Transform& tr = t->transform();
    tr.setLocalScale({scale, scale, tr.localScale().z});
  }
  if (fade) t->setAlpha(1.0f - timeRunning);
}

} // namespace velora
