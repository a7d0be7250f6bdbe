#include "content/menu/SettingsLayout.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace content {

using engine::Vec2;

void SettingsLayout::lateUpdate() {
  engine::ui::RectTransform* s = screen.get();
  engine::ui::RectTransform *p = page.get(), *c = content.get(), *a = first.get(), *b = second.get();
  if (!s || !p || !c || !a || !b) return;
  const Vec2 size = s->rect().size();
  const engine::Vec3 now(size.x, a->rect().height, b->rect().height);
  if (now == _arranged) return;
  _arranged = now;
  // Side by side once both columns and the gap fit with a margin each side.
  _wide = size.x >= 2.0f * columnWidth + gap + 40.0f && size.x > size.y;
  const float pageWidth = _wide ? 2.0f * columnWidth + gap : columnWidth;
  p->setSizeDelta(Vec2(pageWidth + 20.0f, p->sizeDelta().y));
  for (engine::ui::RectTransform* column : {a, b}) {
    column->setAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
    column->setPivot(Vec2(0.5f, 1.0f));
  }
  const float shift = _wide ? 0.5f * (columnWidth + gap) : 0.0f;
  a->setAnchoredPosition(Vec2(-shift, 0.0f));
  b->setAnchoredPosition(Vec2(shift, _wide ? 0.0f : -(now.y + gap * 0.5f)));
  const float height = _wide ? std::max(now.y, now.z) : now.y + gap * 0.5f + now.z;
  c->setSizeDelta(Vec2(c->sizeDelta().x, height));
}

} // namespace content
