/*
 * Eases the alpha of two fade images toward targets worked out each frame from the scroll
 * position. start must read the full alphas first, as update overwrites them.
 */
#include "ui/ShowWhenCanScroll.h"

#include "engine/core/Time.h"

#include "engine/core/Math.h"

namespace velora {

void ShowWhenCanScroll::start() {
  if (auto* i = topFade.get()) maxAlphaTop = i->color().w;
  if (auto* i = bottomFade.get()) maxAlphaBottom = i->color().w;
}

void ShowWhenCanScroll::update() {
  engine::ui::ScrollRect* view = scrollRect.get();
  if (!view) return;
  const float y = view->verticalNormalizedPosition();
  // Position 1 is the top: at 0.98 with fadeOutHeight 0.05 the top target is 0.02 / 0.05 = 0.4 of
  // maxAlphaTop.
  topTargetAlpha = engine::math::inverseLerp(0.0f, fadeOutHeight, 1.0f - y) * maxAlphaTop;
  bottomTargetAlpha = engine::math::inverseLerp(0.0f, fadeOutHeight, y) * maxAlphaBottom;
  const float k = time().unscaledDeltaTime() * fadeLerpSpeed;
  if (auto* i = topFade.get()) i->setAlpha(engine::math::lerp(i->color().w, topTargetAlpha, k));
  if (auto* i = bottomFade.get()) i->setAlpha(engine::math::lerp(i->color().w, bottomTargetAlpha, k));
}

} // namespace velora
