/*
 * Moves content by writing its anchored position, from drags, wheel steps and, in each lateUpdate,
 * spring-back or inertia. updateBounds() measures the content in the viewport's local space, and
 * offsetFor() turns those bounds into the correction that brings the content back inside, so the
 * bounds must be fresh before it is called. A drag places the content relative to where pointer
 * and content began, while step() estimates a velocity from that movement, which carries the
 * content on after release. step() also raises onValueChanged, by comparing positions between
 * steps.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/World.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

/// Resistance past the edge: the further out, the less the content follows.
float rubber(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result nears the view size but never passes it: 100 units past the edge of a 400 unit view
  // show as about 48.
  return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * math::sign(overStretch);
}

/// Critically damped spring towards target (as game engines' smooth damp).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // The step has passed the target, so it lands there and the velocity drops to zero instead of
  // swinging back.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

} // namespace

void ScrollRect::awake() { ui_ = &world().module<Interface>(); }

void ScrollRect::onDisable() {
  // With this cleared, a later onEndDrag returns early and raises no event.
  dragging_ = false;
  velocity_ = Vec2(0.0f);
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return getComponent<RectTransform>();
}

void ScrollRect::updateBounds() {
  // Rectangles are only current as of the last layout, so pending changes are laid out before
  // measuring.
  if (ui_) ui_->layout();
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view || !c) return;
  view_ = {view->rect().min(), view->rect().max()};
  // The content's corners in the view's local space.
  Mat4 toView = view->transform().worldToLocalMatrix() * c->transform().localToWorldMatrix();
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Vec3& p : c->localCorners()) {
    Vec2 q(toView * Vec4(p, 1.0f));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  content_ = {lo, hi};
  // Content smaller than the view sits at its top (vertically) or left.
  Vec2 excess = view_.size() - content_.size();
  // The bounds, not the content, are widened to the view's size, shared out by the pivot. With 100
  // units to spare and pivot y at 1, all of it goes below, so offsetFor() holds the content's top
  // against the view's top.
  if (excess.x > 0) {
    content_.max.x += excess.x * (1.0f - c->pivot().x);
    content_.min.x -= excess.x * c->pivot().x;
  }
  if (excess.y > 0) {
    content_.min.y -= excess.y * c->pivot().y;
    content_.max.y += excess.y * (1.0f - c->pivot().y);
  }
}

Vec2 ScrollRect::offsetFor(Vec2 delta) const {
  Vec2 offset(0.0f);
  if (movementType == MovementType::unrestricted) return offset;
  Vec2 lo = content_.min + delta, hi = content_.max + delta;
  bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    // With a view of 0..400 and content of -100..500, a move by 150 puts the low edge at 50, so
    // the correction is -50.
    if (lo[a] > view_.min[a]) offset[a] = view_.min[a] - lo[a];
    else if (hi[a] < view_.max[a]) offset[a] = view_.max[a] - hi[a];
  }
  return offset;
}

void ScrollRect::setContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p == cur) return;
  c->setAnchoredPosition(p);
  updateBounds();
}

Vec2 ScrollRect::normalizedPosition() {
  updateBounds();
  Vec2 out(0.0f);
  for (int a = 0; a < 2; ++a) {
    float hidden = content_.size()[a] - view_.size()[a];
    // Nothing is hidden, so a division by zero is avoided and the answer is one end or the other.
    // Otherwise, content of -150..450 in a view of 0..400 hides 200 and reads 0.75.
    if (hidden <= 0.0f) out[a] = view_.min[a] > content_.min[a] + 1e-3f ? 1.0f : 0.0f;
    else out[a] = (view_.min[a] - content_.min[a]) / hidden;
  }
  return out;
}

void ScrollRect::setNormalizedAxis(float v, int axis) {
  updateBounds();
  RectTransform* c = content.get();
  if (!c) return;
  float hidden = content_.size()[axis] - view_.size()[axis];
  // The inverse of normalizedPosition(): 0.75 with 200 hidden puts the content's low edge 150
  // below the view's. Values outside 0..1 are not clamped and move it past the edge.
  float wantMin = view_.min[axis] - v * hidden;
  Vec2 p = c->anchoredPosition();
  p[axis] += wantMin - content_.min[axis];
  if (std::abs(c->anchoredPosition()[axis] - p[axis]) > 0.01f) {
    c->setAnchoredPosition(p);
    updateBounds();
    velocity_[axis] = 0.0f;
  }
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setNormalizedAxis(p.x, 0);
  setNormalizedAxis(p.y, 1);
}

Vec2 ScrollRect::localCursor(const PointerEventData& e) const {
  RectTransform* view = viewRect();
  return view ? view->worldToLocal(e.position) : e.position;
}

void ScrollRect::onInitializePotentialDrag(PointerEventData& e) {
  if (e.button != MouseButton::left) return;
  // A press stops gliding content at once, before a drag has begun.
  velocity_ = Vec2(0.0f);
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
  if (e.button != MouseButton::left || !isActiveAndEnabled() || !content) return;
  updateBounds();
  pointerStart_ = localCursor(e);
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
  onBeginDragEvent.invoke(e);
}

void ScrollRect::onDrag(PointerEventData& e) {
  if (!dragging_ || e.button != MouseButton::left || !content) return;
  Vec2 cursor = localCursor(e);
  if (!std::isfinite(cursor.x) || !std::isfinite(cursor.y)) return;
  updateBounds();
  // Measured from the start of the drag rather than the last event, so rounding does not build up
  // and content held at an edge follows the pointer again where it should.
  Vec2 position = contentStart_ + (cursor - pointerStart_);
  Vec2 offset = offsetFor(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::elastic) {
    // The offset has just put the content back at the edge; this lets it out again by the damped
    // distance.
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.0f) position[a] -= rubber(offset[a], view_.size()[a]);
  }
  setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
  if (e.button != MouseButton::left || !dragging_) return;
  dragging_ = false;
  onEndDragEvent.invoke(e);
}

void ScrollRect::onScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  updateBounds();
  Vec2 d = e.scrollDelta;
  d.y = -d.y; // the wheel turned up shows what lies above
  if (vertical && !horizontal) {
    // A view that scrolls one way takes the stronger wheel axis, so a sideways wheel also moves a
    // vertical list.
    if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    d.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
    d.y = 0;
  }
  Vec2 position = content->anchoredPosition() + d * scrollSensitivity;
  // Only clamped content is corrected here; elastic content may overshoot and is sprung back by
  // step().
  if (movementType == MovementType::clamped) position += offsetFor(position - content->anchoredPosition());
  setContentPosition(position);
}

void ScrollRect::lateUpdate() { step(time().unscaledDeltaTime()); }

void ScrollRect::step(float dt) {
  RectTransform* c = content.get();
  if (!c) return;
  updateBounds();
  Vec2 offset = offsetFor(Vec2(0.0f));
  if (!dragging_ && (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f)) && dt > 0.0f) {
    Vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::elastic && offset[a] != 0.0f) {
        float v = velocity_[a];
        position[a] = smoothDamp(position[a], position[a] + offset[a], v, elasticity, dt);
        if (std::abs(v) < 1.0f) v = 0.0f;
        velocity_[a] = v;
      } else if (inertia) {
        // Raising to the power dt makes the slowing independent of frame rate: at 0.135, a
        // velocity of 100 is 13.5 after one second however many steps that took.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movementType == MovementType::clamped) {
      offset = offsetFor(position - c->anchoredPosition());
      position += offset;
      for (int a = 0; a < 2; ++a)
        if (offset[a] != 0.0f) velocity_[a] = 0.0f;
    }
    setContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0.0f && hasPrevious_) {
    Vec2 v = (c->anchoredPosition() - previousPosition_) / dt;
    // Blends towards the measured speed, 20% for a 0.02 second step, so one uneven frame does not
    // decide the glide after release.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10.0f);
  }
  Vec2 now = c->anchoredPosition();
  if (!hasPrevious_ || now != previousPosition_) {
    // The first step only records the position, so no event is raised until the content moves
    // after that.
    bool moved = hasPrevious_;
    previousPosition_ = now;
    hasPrevious_ = true;
    if (moved) onValueChanged.invoke(normalizedPosition());
  }
}

} // namespace engine::ui
