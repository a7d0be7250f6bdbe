/*
 * Arranges the settings page in one or two columns, and does the work again only when the window
 * or a column's height has changed. The number of columns is settled first, then the canvas scale,
 * then the positions and the scrolling height that follow from both.
 */
#include "content/menu/SettingsLayout.h"

#include "engine/core/InputState.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace content {

using engine::Vec2;

void SettingsLayout::lateUpdate() {
  engine::ui::RectTransform* s = screen.get();
  engine::ui::RectTransform *p = page.get(), *c = content.get(), *a = first.get(), *b = second.get();
  engine::ui::CanvasScaler* scale = scaler.get();
  if (!s || !p || !c || !a || !b || !scale) return;
  const float w = static_cast<float>(world().input().screenWidth), h = static_cast<float>(world().input().screenHeight);
  if (w <= 0.0f || h <= 0.0f) return;
  const engine::Vec4 now(w, h, a->rect().height, b->rect().height);
  if (now == _arranged) return;
  _arranged = now;
  // Taken once, before the scaler's value is overwritten below; read again later, each enlargement
  // would build on the last.
  if (_reference.x <= 0.0f) _reference = scale->referenceResolution;
  // The reference's own fit decides the arrangement, so that drawing larger never flips it.
  const float fit = std::min(w / _reference.x, h / _reference.y);
  const float wideWidth = 2.0f * columnWidth + gap;
  // With the default sizes the columns need 2 * 500 + 36 = 1036 units, so two columns take a
  // landscape window at least 1076 units wide.
  _wide = w / fit >= wideWidth + 40.0f && w > h;
  Vec2 reference = _reference;
  if (_wide) {
    // The tightest of three limits wins: the cap, the width with 60 units to spare, and the taller
    // column plus the frame.
    const float larger = std::min({fit * largest, w / (wideWidth + 60.0f), h / (std::max(now.z, now.w) + frame)});
    if (larger > fit) reference = Vec2(w, h) / larger; // the canvas matches it whichever way
  }
  if (scale->referenceResolution != reference) scale->referenceResolution = reference;
  const float pageWidth = _wide ? wideWidth : columnWidth;
  p->setSizeDelta(Vec2(pageWidth + 20.0f, p->sizeDelta().y));
  for (engine::ui::RectTransform* column : {a, b}) {
    column->setAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
    column->setPivot(Vec2(0.5f, 1.0f));
  }
  // By default 0.5 * (500 + 36) = 268 either side of the middle, which leaves the 36 unit gap
  // between the columns.
  const float shift = _wide ? 0.5f * (columnWidth + gap) : 0.0f;
  a->setAnchoredPosition(Vec2(-shift, 0.0f));
  b->setAnchoredPosition(Vec2(shift, _wide ? 0.0f : -(now.z + gap * 0.5f)));
  // Stacked columns of 300 and 200 with a gap of 36 give 300 + 18 + 200 = 518.
  const float height = _wide ? std::max(now.z, now.w) : now.z + gap * 0.5f + now.w;
  c->setSizeDelta(Vec2(c->sizeDelta().x, height));
}

} // namespace content
