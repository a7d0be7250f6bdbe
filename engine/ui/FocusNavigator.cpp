/*
 * Keeps the keyboard and gamepad focus. Enabled scopes register here, and the topmost one is
 * worked out afresh each time it is needed, while each scope stores its own focused element. A
 * frame runs in two parts: update reads the input, moves the focus and makes or hides the ring,
 * then placeRing fits the ring to the element once layout is done. The shown flag is shared by all
 * the scopes, so a pointer press hides the ring whichever screen is up.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

/// An element's rectangle on screen (pixels; the bounds of its corners).
Rect screenRect(const RectTransform& r) {
  auto c = r.worldCorners();
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return {x0, y0, x1 - x0, y1 - y0};
}

RectTransform* rectOfSelectable(const Selectable& s) { return s.getComponent<RectTransform>(); }

// Counts an element as within itself.
bool within(const Transform& t, const Transform& ancestor) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

/// Whether a canvas group above the element hides it.
bool hidden(const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent())
    if (auto* g = p->gameObject().getComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
      if (g->alpha <= 0.001f) return true;
      // Such a group cuts off those above it, so a transparent ancestor beyond it does not hide
      // the element. Disabled groups are skipped, along with this setting.
      if (g->ignoreParentGroups) break;
    }
  return false;
}

} // namespace

// Adding a scope again does not list it twice, but gives it a newer order, which puts it above
// others with an equal sorting order.
void FocusNavigator::add(FocusScope& scope) {
  if (std::find(scopes_.begin(), scopes_.end(), &scope) == scopes_.end()) scopes_.push_back(&scope);
  scope.order_ = nextOrder_++;
}

void FocusNavigator::remove(FocusScope& scope) {
  std::erase(scopes_, &scope);
  // showRing only visits listed scopes, so the ring of one that leaves has to be hidden here.
  if (GameObject* ring = scope.ringObject_.get()) ring->setActive(false);
}

FocusScope* FocusNavigator::top() const {
  FocusScope* best = nullptr;
  int bestOrder = 0;
  for (FocusScope* s : scopes_) {
    if (!s->isActiveAndEnabled()) continue;
    auto* r = s->getComponent<RectTransform>();
    Canvas* c = r ? r->rootCanvas() : nullptr;
    // Screens placed in the world never take the focus. A scope without a canvas still competes,
    // with sorting order 0.
    if (c && !c->isScreenSpace()) continue;
    int order = c ? c->sortingOrder : 0;
    if (!best || order > bestOrder || (order == bestOrder && s->order_ > best->order_)) {
      best = s;
      bestOrder = order;
    }
  }
  return best;
}

Selectable* FocusNavigator::focused() const {
  FocusScope* t = top();
  return t ? t->focused_.get() : nullptr;
}

// The test for whatever may hold the focus. It is repeated before a stored focus is used, because
// an element can be disabled, hidden or shrunk to nothing after it was chosen.
bool FocusNavigator::isCandidate(Selectable& s) const {
  if (!s.isActiveAndEnabled() || !s.focusable || !s.isInteractable()) return false;
  RectTransform* r = rectOfSelectable(s);
  if (!r || r->rect().width <= 0.0f || r->rect().height <= 0.0f) return false;
  return !hidden(s.transform());
}

void FocusNavigator::collect(FocusScope& scope) {
  // The list is scratch space, refilled by each call, so its contents hold only until the next
  // collect.
  candidates_.clear();
  scope.gameObject().getComponentsInChildren<Selectable>(candidates_);
  std::erase_if(candidates_, [this](Selectable* s) { return !isCandidate(*s); });
}

Selectable* FocusNavigator::firstOf(FocusScope& scope) {
  // The preferred element counts only if it lies inside this scope and can take the focus now;
  // otherwise the search below decides.
  if (Selectable* first = scope.firstSelected.get(); first && within(first->transform(), scope.transform()) && isCandidate(*first))
    return first;
  collect(scope);
  // Reading order: the highest row first (tops within a few pixels share a row), then the leftmost.
  Selectable* best = nullptr;
  Rect bestRect;
  for (Selectable* s : candidates_) {
    Rect r = screenRect(*rectOfSelectable(*s));
    float top = r.y + r.height, bestTop = bestRect.y + bestRect.height;
    // Tops at 300 and 297 count as one row, so the one further left wins; 300 and 290 are two
    // rows, and the higher wins.
    if (!best || top > bestTop + 4.0f || (std::abs(top - bestTop) <= 4.0f && r.x < bestRect.x)) {
      best = s;
      bestRect = r;
    }
  }
  return best;
}

Selectable* FocusNavigator::inDirection(Selectable& from, Vec2 d) {
  FocusScope* scope = top();
  if (!scope) return nullptr;
  collect(*scope);
  Rect c = screenRect(*rectOfSelectable(from));
  // a is the axis of travel and b the one across it. Left, (-1, 0), gives a = 0, b = 1 and a sign
  // of -1, which lets one formula serve all four directions.
  int a = d.x != 0.0f ? 0 : 1, b = 1 - a;
  float sign = d[a] > 0.0f ? 1.0f : -1.0f;
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* s : candidates_) {
    if (s == &from) continue;
    Rect r = screenRect(*rectOfSelectable(*s));
    float along = sign * (r.center()[a] - c.center()[a]);
    // The centre must lie more than a pixel ahead, so neighbours level with the current element
    // are not reached by moving across them.
    if (along <= 1.0f) continue;
    // The gap to cross in that direction, how far off to the side it lies (0
    // when the two overlap sideways), then how well the centres line up.
    float gap = std::max(0.0f, sign > 0.0f ? r.min()[a] - c.max()[a] : c.min()[a] - r.max()[a]);
    float side = std::max({0.0f, r.min()[b] - c.max()[b], c.min()[b] - r.max()[b]});
    // The lowest score wins, and distance sideways costs double. An element straight ahead with a
    // gap of 10 and centres 60 apart scores 10.6; one with a gap of 4 but 20 off to the side, its
    // centre 54 ahead and 60 across, scores 47.54.
    float score = gap + 2.0f * side + 0.05f * std::abs(r.center()[b] - c.center()[b]) + 0.01f * along;
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  return best;
}

Selectable* FocusNavigator::inOrder(Selectable* from, int step) {
  FocusScope* scope = top();
  if (!scope) return nullptr;
  collect(*scope);
  if (candidates_.empty()) return nullptr;
  auto n = static_cast<long>(candidates_.size());
  auto it = std::find(candidates_.begin(), candidates_.end(), from);
  // With no current element, a step of 1 starts from -1 and lands on the first, while a step of -1
  // starts from 0 and wraps to the last.
  long at = it == candidates_.end() ? (step > 0 ? -1 : 0) : static_cast<long>(it - candidates_.begin());
  return candidates_[static_cast<std::size_t>(((at + step) % n + n) % n)];
}

void FocusNavigator::scrollIntoView(Selectable& s) {
  auto* scroll = s.gameObject().getComponentInParent<ScrollRect>();
  if (!scroll) return;
  RectTransform* content = scroll->content.get();
  RectTransform* view = scroll->viewport.get() ? scroll->viewport.get() : scroll->getComponent<RectTransform>();
  RectTransform* item = rectOfSelectable(s);
  // A selectable can sit in the scroll view yet outside its content, and moving the content would
  // not bring that one into view.
  if (!content || !view || !item || !within(s.transform(), content->transform())) return;
  // In the view's units: how far the item sticks out past either edge.
  auto corners = item->worldCorners();
  Vec2 lo = view->worldToLocal(Vec2(corners[0])), hi = view->worldToLocal(Vec2(corners[2]));
  Rect v = view->rect();
  Vec2 shift(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    // An axis the view does not scroll is left alone.
    if (!(axis == 0 ? scroll->horizontal : scroll->vertical)) continue;
    float minA = std::min(lo[axis], hi[axis]), maxA = std::max(lo[axis], hi[axis]);
    // With a view from 0 to 100, an item at 110 to 130 shifts by -30 and one at -20 to 10 by 20.
    // An item already inside shifts by 0, so the content stays put.
    if (maxA - minA > v.size()[axis]) shift[axis] = v.max()[axis] - maxA; // too big: its start shows
    else if (maxA > v.max()[axis]) shift[axis] = v.max()[axis] - maxA;
    else if (minA < v.min()[axis]) shift[axis] = v.min()[axis] - minA;
  }
  if (shift == Vec2(0.0f)) return;
  // Stops any scrolling still under way, which would otherwise carry the content on from the new
  // position.
  scroll->stopMovement();
  content->setAnchoredPosition(content->anchoredPosition() + shift);
}

// A null target keeps the current focus, so callers can pass on a search that found nothing.
void FocusNavigator::moveTo(FocusScope& scope, Selectable* s) {
  if (!s) return;
  scope.focused_ = s;
  scrollIntoView(*s);
}

void FocusNavigator::focus(Selectable* s, bool ring) {
  // Its own screen keeps it, shown or not yet (a screen being built).
  FocusScope* scope = s ? s->gameObject().getComponentInParent<FocusScope>() : nullptr;
  if (!scope) return;
  scope->focused_ = s;
  // A screen that is covered or still being built only records its focus; scrolling is done just
  // for a usable element on the topmost one.
  if (scope == top() && isCandidate(*s)) scrollIntoView(*s);
  ringShown_ = ring;
  showRing(top());
}

void FocusNavigator::pointerPressed(GameObject* pressed) {
  ringShown_ = false;
  FocusScope* scope = top();
  if (!scope || !pressed) return;
  for (Transform* t = &pressed->transform(); t; t = t->parent()) {
    if (auto* s = t->gameObject().getComponent<Selectable>(); s && isCandidate(*s)) {
      // The nearest usable selectable above the pressed object decides, so pressing a label inside
      // a button focuses the button. If it lies outside the topmost screen, the focus stays where
      // it was.
      if (within(*t, scope->transform())) scope->focused_ = s;
      return;
    }
  }
}

Vec2 FocusNavigator::direction(const InputState& in, float dt) {
  auto pressed = [&](Key k, GamepadButton b) { return in.getKeyDown(k) || in.getGamepadButtonDown(b); };
  auto held = [&](Key k, GamepadButton b) { return in.getKey(k) || in.getGamepadButton(b); };
  Vec2 now(0.0f);
  if (pressed(Key::up, GamepadButton::dpadUp)) now = {0, 1};
  else if (pressed(Key::down, GamepadButton::dpadDown)) now = {0, -1};
  else if (pressed(Key::left, GamepadButton::dpadLeft)) now = {-1, 0};
  else if (pressed(Key::right, GamepadButton::dpadRight)) now = {1, 0};
  // A new press acts at once and restarts the repeat clock. Held on, it acts again after about 0.4
  // s, 0.51 s and 0.62 s, at most once per call.
  if (now != Vec2(0.0f)) {
    held_ = now;
    heldFor_ = 0.0f;
    nextRepeat_ = kRepeatDelay;
    return now;
  }
  // A held arrow repeats, slowly at first.
  bool still = (held_.y > 0 && held(Key::up, GamepadButton::dpadUp)) || (held_.y < 0 && held(Key::down, GamepadButton::dpadDown)) ||
               (held_.x < 0 && held(Key::left, GamepadButton::dpadLeft)) ||
               (held_.x > 0 && held(Key::right, GamepadButton::dpadRight));
  if (!still) {
    held_ = Vec2(0.0f);
    return held_;
  }
  // A NaN added here would stick and make the comparison below fail on each later frame, repeating
  // without a pause; a negative or non-finite step therefore counts as 0.
  heldFor_ += std::isfinite(dt) ? std::max(0.0f, dt) : 0.0f;
  if (heldFor_ < nextRepeat_) return Vec2(0.0f);
  nextRepeat_ += kRepeatInterval;
  return held_;
}

void FocusNavigator::update(InputState& in, float dt) {
  handle(in, dt);
  // Asks for the topmost screen again, since a callback run by handle may have opened or closed
  // one.
  showRing(top());
}

void FocusNavigator::handle(InputState& in, float dt) {
  FocusScope* scope = top();
  in.navigationActive = scope != nullptr;
  if (scope != lastTop_.get()) {
    lastTop_ = scope;
    // A screen over another takes the focus where its own was, or starts it.
    if (scope && ringShown_ && !(scope->focused_ && isCandidate(*scope->focused_))) moveTo(*scope, firstOf(*scope));
  }
  if (!scope) {
    // Forgets the held arrow, so it does not go on repeating in a screen that opens later.
    held_ = Vec2(0.0f);
    return;
  }
  if (in.textInputActive) return; // the keys are typing

  if ((in.getKeyDown(Key::escape) || in.getGamepadButtonDown(GamepadButton::east)) && !scope->onBack.empty()) {
    // The screen's Escape, not also the pause toggle's (P and start still pause).
    if (!in.getKeyDown(Key::p) && !in.getGamepadButtonDown(GamepadButton::start)) in.pauseRequested = false;
    scope->onBack.invoke();
    // The callback may have closed this screen, so nothing after it touches the scope, and other
    // keys of this frame are dropped.
    return;
  }
  Vec2 dir = direction(in, dt);
  bool tab = in.getKeyDown(Key::tab);
  bool submit = in.getKeyDown(Key::enter) || in.getGamepadButtonDown(GamepadButton::south);
  if (dir == Vec2(0.0f) && !tab && !submit) return;

  Selectable* current = scope->focused_.get();
  // A stored focus that can no longer be used counts as none, and the walk starts again from the
  // first element.
  if (current && !isCandidate(*current)) current = nullptr;
  if (!current || !ringShown_) {
    // The first key shows where the focus is (or starts it) and does nothing else.
    moveTo(*scope, current ? current : firstOf(*scope));
    ringShown_ = scope->focused_.get() != nullptr;
    return;
  }
  // One action per frame: submit comes before Tab, and Tab before a direction.
  if (submit) {
    current->submit();
  } else if (tab) {
    moveTo(*scope, inOrder(current, in.getKey(Key::shift) ? -1 : 1));
  } else if (!current->nudge(dir)) {
    // Reached only when the element did not use the direction itself. A CycleButton takes left and
    // right to change its option, while up and down arrive here.
    moveTo(*scope, inDirection(*current, dir));
  }
}

// The ring is made on first need and then kept by its scope, to be switched on and off.
void FocusNavigator::showRing(FocusScope* scope) {
  for (FocusScope* s : scopes_)
    if (s != scope)
      if (GameObject* ring = s->ringObject_.get(); ring && ring->activeSelf()) ring->setActive(false);
  if (!scope) return;
  Selectable* target = ringShown_ ? scope->focused_.get() : nullptr;
  bool show = target && isCandidate(*target);
  GameObject* ring = scope->ringObject_.get();
  if (show && !ring) {
    SpritePtr sprite = ui_.findSprite(scope->ring.sprite);
    if (!sprite) {
      if (!warnedSprite_) log::warning("ui: no focus ring sprite named '" + scope->ring.sprite + "'; the focus does not show");
      // Shared by all scopes, so a missing sprite is logged once and not on each frame. The focus
      // itself still works without the ring.
      warnedSprite_ = true;
      return;
    }
    ring = &createElement(world_, "FocusRing", scope->transform());
    auto& image = ring->addComponent<Image>();
    image.setSprite(sprite);
    image.setType(ImageType::sliced);
    // The ring lies over the element, so it must not catch the pointer, nor be arranged by a
    // layout group on the screen.
    image.raycastTarget = false;
    ring->addComponent<LayoutElement>().ignoreLayout = true;
    scope->ringObject_ = ring;
  }
  if (!ring) return;
  if (ring->activeSelf() != show) ring->setActive(show);
  // Drawn over everything else on the screen.
  const auto& siblings = scope->transform().children();
  if (show && siblings.back() != &ring->transform()) ring->transform().setSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

void FocusNavigator::placeRing() {
  FocusScope* scope = top();
  GameObject* ring = scope ? scope->ringObject_.get() : nullptr;
  if (!ring || !ring->activeInHierarchy()) return;
  Selectable* target = scope->focused_.get();
  auto& image = *ring->getComponent<Image>();
  const FocusRing& style = scope->ring;
  if (!target || !isCandidate(*target)) {
    image.setAlpha(0.0f); // gone since the frame began; hidden next frame
    return;
  }
  float width = std::max(0.5f, style.width);
  // Scales the sprite's line to the wanted width: 6 texels over 3 units gives a multiplier of 2.
  image.setPixelsPerUnitMultiplier(std::max(0.01f, style.spriteLine / width));
  float pulse = 1.0f;
  if (style.pulsePeriod > 0.0f) {
    // Divided in double precision, so the pulse stays smooth as the running time grows. At phase 0
    // the cosine is 1 and the alpha is full; half a period later it is at pulseLow.
    double phase = world_.time().unscaledTime() / static_cast<double>(style.pulsePeriod);
    pulse = math::lerp(style.pulseLow, 1.0f, 0.5f + 0.5f * static_cast<float>(std::cos(phase * 2.0 * math::kPi)));
  }
  image.setColor(Color(style.color.x, style.color.y, style.color.z, style.color.w * pulse));

  RectTransform& parent = *scope->getComponent<RectTransform>();
  RectTransform& own = rectOf(*ring);
  auto corners = rectOfSelectable(*target)->worldCorners();
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Vec3& c : corners) {
    // The bounds are taken in the scope's own space, where the ring lives, and cover all four
    // corners, so a rotated element is enclosed too.
    Vec2 p = parent.worldToLocal(Vec2(c));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // With a gap of 4 and a width of 3, each side grows by 7, and a 100x40 element gets a 114x54
  // ring.
  float grow = style.gap + width;
  Vec2 size = hi - lo + Vec2(2.0f * grow);
  // The ring is anchored at its parent's middle, so its position is measured from there and not
  // from the parent's local origin.
  Vec2 centre = (lo + hi) * 0.5f - parent.rect().center();
  if (own.anchorMin() != Vec2(0.5f) || own.anchorMax() != Vec2(0.5f)) own.setAnchors(Vec2(0.5f), Vec2(0.5f));
  if (own.pivot() != Vec2(0.5f)) own.setPivot(Vec2(0.5f));
  if (own.anchoredPosition() != centre) own.setAnchoredPosition(centre);
  if (own.sizeDelta() != size) own.setSizeDelta(size);
}

} // namespace engine::ui
