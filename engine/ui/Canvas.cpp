/*
 * Ties canvases and canvas groups to their rectangles, and computes the scale of a canvas for a
 * window size. Awake must run before onEnable, which uses the interface pointer it fetches.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Canvas::awake() {
  rect_ = RectTransform::link(*this, &RectTransform::canvas_);
  ui_ = &world().module<Interface>();
}

void Canvas::onEnable() { ui_->add(*this); }
void Canvas::onDisable() { ui_->remove(*this); }
void Canvas::onDestroy() { RectTransform::unlink(rect_, *this, &RectTransform::canvas_); }

bool Canvas::isRoot() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

float CanvasScaler::scaleFactorFor(int w, int h) const {
  if (uiScaleMode == ScaleMode::constantPixelSize) return std::max(1e-4f, scaleFactor);
  float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
  // Working in log2 makes halving and doubling equal steps. A 1600x600 window against 800x600
  // gives logW 1 and logH 0: expand returns 1, shrink 2, and a blend of 0.5 about 1.41. The lower
  // bounds of 1 keep a zero-sized window or reference out of the division and the logarithm.
  float logW = std::log2(static_cast<float>(std::max(1, w)) / rw);
  float logH = std::log2(static_cast<float>(std::max(1, h)) / rh);
  if (screenMatchMode == ScreenMatchMode::expand) return std::exp2(std::min(logW, logH));
  if (screenMatchMode == ScreenMatchMode::shrink) return std::exp2(std::max(logW, logH));
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logW + (logH - logW) * m);
}

void CanvasGroup::awake() { rect_ = RectTransform::link(*this, &RectTransform::group_); }
void CanvasGroup::onDestroy() { RectTransform::unlink(rect_, *this, &RectTransform::group_); }

} // namespace engine::ui
