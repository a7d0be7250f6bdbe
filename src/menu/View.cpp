/*
 * Turns three rectangle heights into one transition position and passes it to the collected parts.
 * start subscribes to scrolling, collects the parts and takes a first measurement; after that
 * update measures again before driving the parts, so they get the current frame's value. When a
 * rectangle is missing, the last position stays in force.
 */
#include "menu/View.h"

#include "menu/MenuUIComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace velora::VeloraMenuUI {
namespace {

// Walks the whole tree below t, parents before children. ignoreInSearch leaves out that one part,
// while its children are still searched.
void Collect(engine::Transform& t, std::vector<engine::Handle<MenuUIComponent>>& out) {
  std::vector<MenuUIComponent*> parts;
  t.gameObject().getComponents(parts);
  for (MenuUIComponent* part : parts)
    if (!part->ignoreInSearch) out.emplace_back(*part);
  for (engine::Transform* child : t.children()) Collect(*child, out);
}

float Bottom(const engine::ui::RectTransform& r) { return r.worldCorners()[0].y; }
float Top(const engine::ui::RectTransform& r) { return r.worldCorners()[1].y; }

} // namespace

float View::TransitionT(float rMax, float rMin, float s) {
  const float span = rMin - rMax;
  // A zero or non-finite span would make the division below meaningless.
  if (std::abs(span) < 1e-6f || !std::isfinite(span)) return 0.0f;
  // With rMax 0.4, rMin 0.8 and s 0.5 the span is 0.4 and t is 0.25.
  const float t = (s - rMax) / span;
  return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

void View::Recalculate() {
  engine::ui::RectTransform* large = carViewMaxSize.get();
  engine::ui::RectTransform* small = carViewMinSize.get();
  engine::ui::RectTransform* content = stagesContent.get();
  if (!large || !small || !content) return;
  const float top = Top(*large);
  if (std::abs(top) < 1e-6f) return; // not laid out yet
  // All three heights are divided by the same top, so a uniform change of scale cancels out.
  transitionT = TransitionT(Bottom(*large) / top, Bottom(*small) / top, Top(*content) / top);
}

void View::OnScroll() { Recalculate(); }

void View::CollectComponents() {
  // Cleared first, so collecting again does not list a part twice and drive it twice a frame.
  menuUIComponents.clear();
  Collect(transform(), menuUIComponents);
}

void View::start() {
  if (!thisRectTransform) thisRectTransform = getComponent<engine::ui::RectTransform>();
  if (engine::ui::ScrollRect* scroll = stagesScrollRect.get())
    scroll->onValueChanged.subscribe(*this, [this](engine::Vec2) { OnScroll(); });
  CollectComponents();
  Recalculate();
}

void View::update() {
  // The rectangles move with the window's size as well as with the list.
  Recalculate();
  for (const auto& part : menuUIComponents)
    if (MenuUIComponent* p = part.get()) p->UpdateComponent(transitionT);
}

} // namespace velora::VeloraMenuUI
