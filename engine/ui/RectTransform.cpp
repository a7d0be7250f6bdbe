/*
 * Stores an element's anchors, pivot, position and size and tells the interface when they need
 * laying out. Setters ignore equal values and otherwise go through changed(), which marks the
 * rectangle dirty and queues it. The laid-out rectangle is only read here, so a new value shows in
 * the corner and hit methods after the next layout. Enabling, disabling and destruction also
 * report a structure change.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

void RectTransform::awake() { ui_ = &world().module<Interface>(); }

void RectTransform::onEnable() {
  changed();
  if (ui_) ui_->structureChanged();
}

void RectTransform::onDisable() {
  if (ui_) ui_->structureChanged();
}

void RectTransform::onDestroy() {
  // The element's other components keep a link to it: it goes only with its object.
  VELORA_ASSERT(gameObject().destroyRequested(), "a RectTransform is destroyed only with its object");
  if (ui_) ui_->structureChanged();
}

// Before awake there is no interface, so only the mark is set; onEnable calls this again and
// queues the rectangle then.
void RectTransform::changed() {
  dirty_ = true;
  if (ui_ && !queued_) ui_->queueLayout(*this);
}

void RectTransform::setAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  changed();
}
void RectTransform::setAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  changed();
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  setAnchorMin(min);
  setAnchorMax(max);
}
void RectTransform::setPivot(Vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  changed();
}
void RectTransform::setAnchoredPosition(Vec2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  changed();
}
void RectTransform::setSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  changed();
}

void RectTransform::setOffsetMin(Vec2 v) {
  // Taken before either setter runs, since offsetMin() depends on both values. With pivot 0.5,
  // position 0 and size delta 100, moving the minimum from -50 to -30 gives size delta 80 and
  // position 10, so the maximum stays at 50.
  Vec2 offset = v - offsetMin();
  setSizeDelta(sizeDelta_ - offset);
  setAnchoredPosition(anchoredPosition_ + offset * (Vec2(1.0f) - pivot_));
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  setSizeDelta(sizeDelta_ + offset);
  setAnchoredPosition(anchoredPosition_ + offset * pivot_);
}

void RectTransform::stretch() {
  setAnchors(Vec2(0.0f), Vec2(1.0f));
  setAnchoredPosition(Vec2(0.0f));
  setSizeDelta(Vec2(0.0f));
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* parent = parentRect();
  float parentSize = parent ? parent->rect_.size()[axis] : 0.0f;
  Vec2 sd = sizeDelta_;
  // The anchors already contribute their share of the parent: for 300 units in a 400 wide parent
  // with anchors 0..1, the delta is -100.
  sd[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
  setSizeDelta(sd);
}

std::array<Vec3, 4> RectTransform::localCorners() const {
  const Rect& r = rect_;
  return {Vec3(r.x, r.y, 0), Vec3(r.x, r.y + r.height, 0), Vec3(r.x + r.width, r.y + r.height, 0),
          Vec3(r.x + r.width, r.y, 0)};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
  std::array<Vec3, 4> c = localCorners();
  const Mat4& m = transform().localToWorldMatrix();
  for (Vec3& p : c) p = Vec3(m * Vec4(p, 1.0f));
  return c;
}

Vec2 RectTransform::worldToLocal(Vec2 p) const {
  // Solve the element's plane seen straight down the z axis (screen canvases).
  const Mat4& m = transform().localToWorldMatrix();
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  float det = a * d - b * c;
  // A flattened or edge-on element has no inverse; infinity marks that, and ScrollRect::onDrag
  // tests for it.
  if (std::abs(det) < 1e-12f) return Vec2(std::numeric_limits<float>::infinity());
  Vec2 q = p - Vec2(m[3][0], m[3][1]);
  return {(d * q.x - b * q.y) / det, (-c * q.x + a * q.y) / det};
}

namespace {
template <class T>
T* live(T* c) {
  return c && !c->destroyRequested() ? c : nullptr;
}
} // namespace

LayoutElement* RectTransform::layoutElement() const { return live(layoutElement_); }
LayoutGroup* RectTransform::layoutGroup() const { return live(layoutGroup_); }
Graphic* RectTransform::graphic() const { return live(graphic_); }

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk goes on past the first canvas found, so the outermost one wins when canvases are
  // nested.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
  return found;
}

} // namespace engine::ui
