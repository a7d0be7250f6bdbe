/*
 * Registers with the interface while enabled, and refits its rectangle only when the insets, scale
 * or margin differ from those last applied.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

void SafeArea::awake() { ui_ = &world().module<Interface>(); }
void SafeArea::onEnable() {
  appliedScale_ = 0.0f; // fit again
  ui_->add(*this);
}
void SafeArea::onDisable() { ui_->remove(*this); }

void SafeArea::apply(const SafeAreaInsets& in, float scale) {
  if (in == applied_ && scale == appliedScale_ && margin == appliedMargin_) return;
  auto* r = getComponent<RectTransform>();
  if (!r || scale <= 0.0f) return;
  applied_ = in;
  appliedScale_ = scale;
  appliedMargin_ = margin;
  // Insets are pixels but offsets are canvas units: at scale 2, a 60 pixel inset with margin 10
  // gives an offset of 40.
  float k = 1.0f / scale;
  r->setAnchors(Vec2(0.0f), Vec2(1.0f));
  r->setOffsetMin(Vec2(in.left * k + margin, in.bottom * k + margin));
  r->setOffsetMax(Vec2(-(in.right * k + margin), -(in.top * k + margin)));
}

} // namespace engine::ui
