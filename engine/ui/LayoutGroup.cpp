/*
 * Works out how much room interface elements ask for, then sets rectangles to match. layoutSizeOf
 * answers for a single element and size() combines those answers over a group's children, so
 * nested groups are measured by recursion. arrange() spends the group's inner area on its children
 * from those totals, while fit() applies the same measure to the fitter's own rectangle. The
 * setDirty() methods only queue work with the interface, which calls arrange() and fit() later.
 * The rectangle pointers they need are set in awake() and taken back in onDestroy().
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

// The first source with an answer wins: an enabled layout element's value, then an enabled group,
// then the text or image. A graphic only ever supplies a preferred size; its minimum and flexible
// sizes are 0.
float layoutSizeOf(RectTransform& r, int axis, LayoutSize kind) {
  // Through the rectangle's slots: a search of the object's components per child,
  // axis and kind was most of a frame's layout.
  auto* le = r.layoutElement();
  if (le && le->enabled()) {
    float v = le->value(kind, axis);
    // Zero counts as a set value and overrides the content; only a negative one falls through.
    if (v >= 0.0f) return v;
  }
  if (auto* g = r.layoutGroup(); g && g->enabled()) return g->size(axis, kind);
  if (kind == LayoutSize::flexible) return 0.0f;
  if (kind == LayoutSize::min) return 0.0f;
  Graphic* graphic = r.graphic();
  if (auto* t = dynamic_cast<Text*>(graphic); t && t->enabled()) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
  if (auto* i = dynamic_cast<Image*>(graphic); i && i->enabled() && i->type() != ImageType::sliced) return i->nativeSize()[axis];
  return 0.0f;
}

// ---------------------------------------------------------------- groups

void LayoutGroup::awake() {
  rect_ = RectTransform::link<LayoutGroup>(*this, &RectTransform::layoutGroup_);
  ui_ = &world().module<Interface>();
}
void LayoutGroup::onEnable() { setDirty(); }
// A disabled group no longer answers layoutSizeOf, so sizes measured through it can change in the
// groups above.
void LayoutGroup::onDisable() {
  if (ui_) ui_->structureChanged();
}
void LayoutGroup::onDestroy() { RectTransform::unlink<LayoutGroup>(rect_, *this, &RectTransform::layoutGroup_); }

// Queues the group itself and also tells the parent's side, since new settings can change the size
// this group asks for. Does nothing before awake().
void LayoutGroup::setDirty() {
  if (ui_ && rect_) {
    ui_->queueGroup(*this);
    ui_->preferredSizeChanged(*rect_);
  }
}

// Refills the scratch list in hierarchy order, or backwards when reversed. Inactive children,
// those without a rectangle and those told to ignore layout take no space and are not moved.
void LayoutGroup::collectChildren() {
  children_.clear();
  for (Transform* t : transform().children()) {
    GameObject& go = t->gameObject();
    if (!go.activeInHierarchy()) continue;
    auto* r = go.getComponent<RectTransform>();
    if (!r) continue;
    auto* le = r->layoutElement();
    if (le && le->enabled() && le->ignoreLayout) continue;
    children_.push_back(r);
  }
  if (reverseArrangement) std::reverse(children_.begin(), children_.end());
}

// Sums the children along the group's own axis and takes the largest across it. Preferred widths
// of 50 and 70 with spacing 10 and padding 5 on both sides give 120 + 10 + 10 = 140 in a
// horizontal group.
float LayoutGroup::size(int axis, LayoutSize kind) {
  collectChildren();
  bool along = axis == axis_;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  float total = 0;
  for (RectTransform* c : children_) {
    float v;
    if (kind == LayoutSize::flexible) {
      v = layoutSizeOf(*c, axis, kind);
      if (expand) v = std::max(v, 1.0f);
    } else if (!control) {
      // A child whose size the group does not control counts at its current size, for minimum and
      // preferred alike.
      v = c->rect().size()[axis];
    } else {
      v = layoutSizeOf(*c, axis, kind);
      if (kind == LayoutSize::preferred) v = std::max(v, layoutSizeOf(*c, axis, LayoutSize::min));
    }
    total = along ? total + v : std::max(total, v);
  }
  // Flexible sizes are weights for sharing spare room, not lengths, so spacing and padding stay
  // out.
  if (kind == LayoutSize::flexible) return total;
  if (along && children_.size() > 1) total += spacing * static_cast<float>(children_.size() - 1);
  return total + pad;
}

void LayoutGroup::arrange() {
  if (!rect_) return;
  RectTransform& self = *rect_;
  collectChildren();
  if (children_.empty()) return;
  Vec2 area = self.rect().size();
  // The alignment's value is read as row * 3 + column: 5 gives column 2 and row 1, hence 1.0
  // across and 0.5 down.
  int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  float alignment[2] = {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f}; // from left, from top

  // Children hang from the group's top-left corner.
  auto place = [](RectTransform& c, int axis, float pos, float size) {
    Vec2 amin = c.anchorMin(), amax = c.anchorMax();
    amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
    c.setAnchors(amin, amax);
    Vec2 sd = c.sizeDelta();
    sd[axis] = size;
    c.setSizeDelta(sd);
    Vec2 ap = c.anchoredPosition();
    // Positions run down from the top edge while y points up, hence the minus signs. With pos 10,
    // size 40 and a centred pivot, x becomes 30 and y becomes -30.
    ap[axis] = axis == 0 ? pos + size * c.pivot().x : -pos - size * (1.0f - c.pivot().y);
    c.setAnchoredPosition(ap);
  };

  for (int axis = 0; axis < 2; ++axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float padStart = axis == 0 ? padding.left : padding.top;
    float padSum = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float inner = area[axis] - padSum;
    if (axis != axis_) {
      for (RectTransform* c : children_) {
        float minS = layoutSizeOf(*c, axis, LayoutSize::min);
        float pref = std::max(minS, layoutSizeOf(*c, axis, LayoutSize::preferred));
        float flex = layoutSizeOf(*c, axis, LayoutSize::flexible);
        if (expand) flex = std::max(flex, 1.0f);
        // Across the row a flexible child fills the inner area and others stop at their preferred
        // size, but none goes below its minimum. With inner 100, minimum 20 and preferred 60, the
        // child gets 100 if flexible, else 60.
        float s = control ? std::clamp(inner, minS, flex > 0 ? std::max(inner, minS) : pref) : c->rect().size()[axis];
        float start = padStart + (inner - s) * alignment[axis];
        place(*c, axis, start, s);
      }
      continue;
    }
    // Padding comes off because inner already excludes it; spacing stays in both totals.
    float totalMin = size(axis, LayoutSize::min) - padSum;
    float totalPref = size(axis, LayoutSize::preferred) - padSum;
    float totalFlex = size(axis, LayoutSize::flexible);
    collectChildren(); // size() reused the scratch list
    // Two children of minimum 20 and preferred 50 with spacing 10 total 50 and 110. An inner size
    // of 80 gives lerpT 0.5, so each gets 35; an inner size of 200 with weights of 1 gives each 50
    // + 45 = 95. Equal totals take 1, which avoids dividing by zero.
    float lerpT = totalPref != totalMin ? std::clamp((inner - totalMin) / (totalPref - totalMin), 0.0f, 1.0f) : 1.0f;
    float perFlex = inner > totalPref && totalFlex > 0 ? (inner - totalPref) / totalFlex : 0.0f;
    float pos = padStart;
    // Alignment only matters when no child can absorb the spare room.
    if (totalFlex == 0 && totalPref < inner) pos = padStart + (inner - totalPref) * alignment[axis];
    for (RectTransform* c : children_) {
      float s;
      if (control) {
        float minS = layoutSizeOf(*c, axis, LayoutSize::min);
        float pref = std::max(minS, layoutSizeOf(*c, axis, LayoutSize::preferred));
        float flex = layoutSizeOf(*c, axis, LayoutSize::flexible);
        if (expand) flex = std::max(flex, 1.0f);
        s = minS + (pref - minS) * lerpT + flex * perFlex;
      } else {
        s = c->rect().size()[axis];
      }
      place(*c, axis, pos, s);
      pos += s + spacing;
    }
  }
}

// ---------------------------------------------------------------- elements

float LayoutElement::value(LayoutSize kind, int axis) const {
  switch (kind) {
    case LayoutSize::min: return axis == 0 ? minWidth : minHeight;
    case LayoutSize::preferred: return axis == 0 ? preferredWidth : preferredHeight;
    case LayoutSize::flexible: return axis == 0 ? flexibleWidth : flexibleHeight;
  }
  return -1.0f;
}

void LayoutElement::awake() {
  rect_ = RectTransform::link(*this, &RectTransform::layoutElement_);
  setDirty();
}
void LayoutElement::onDestroy() { RectTransform::unlink(rect_, *this, &RectTransform::layoutElement_); }
void LayoutElement::setDirty() {
  if (rect_) world().module<Interface>().preferredSizeChanged(*rect_);
}

// ---------------------------------------------------------------- fitters

void ContentSizeFitter::awake() {
  rect_ = RectTransform::link(*this, &RectTransform::fitter_);
  ui_ = &world().module<Interface>();
}
void ContentSizeFitter::onEnable() { setDirty(); }
void ContentSizeFitter::onDestroy() { RectTransform::unlink(rect_, *this, &RectTransform::fitter_); }
void ContentSizeFitter::setDirty() {
  if (ui_) ui_->queueFitter(*this);
}

// Sets the width before asking for the height; an unconstrained axis keeps its size.
void ContentSizeFitter::fit() {
  if (!rect_) return;
  RectTransform& r = *rect_;
  FitMode modes[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::unconstrained) continue;
    float s = layoutSizeOf(r, axis, modes[axis] == FitMode::minSize ? LayoutSize::min : LayoutSize::preferred);
    r.setSizeWithCurrentAnchors(axis, s);
  }
}

} // namespace engine::ui
