#pragma once
// Places a kit element by hand where a screen needs its anchor and its pivot
// apart (a label right-aligned to the middle, a badge under the score): the
// kit's place() puts both at the same side of the parent.
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"

namespace content {

/// Anchored at `anchor` of its parent (a fraction), its pivot at `pivot` of its
/// own rectangle, `position` canvas units from there, `size` canvas units big.
template <class P>
P pin(P piece, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size) {
  engine::ui::RectTransform& r = piece.rect();
  r.setAnchors(anchor, anchor);
  r.setPivot(pivot);
  r.setSizeDelta(size);
  r.setAnchoredPosition(position);
  return piece;
}

inline engine::Color withAlpha(engine::Color c, float alpha) {
  c.w = alpha;
  return c;
}

} // namespace content
