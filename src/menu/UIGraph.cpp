/*
 * Maps data points from the domain and range window onto the rectangle and lays a stretched,
 * rotated image between each pair of neighbours. The setters and RecalculateDomainAndRange only
 * store values, so Redraw has to follow for a change to show. Redraw takes its images from a pool
 * that grows when needed and hides those left over.
 */
#include "menu/UIGraph.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velora::VeloraMenuUI {

float UIGraph::_UnboundedInverseLerp(float v, float min, float max) {
  const float span = max - min;
  if (span == 0.0f) return std::nanf("");
  return (v - min) / span;
}

void UIGraph::awake() { _rectTransform = getComponent<engine::ui::RectTransform>(); }

void UIGraph::RecalculateDomainAndRange() {
  if (_points.empty()) return;
  // Starts from the first point, so the previous window has no part in the new minimum and
  // maximum.
  _domainMin = _domainMax = _points.front().x;
  _rangeMin = _rangeMax = _points.front().y;
  for (const engine::Vec2& p : _points) {
    _domainMin = std::min(_domainMin, p.x);
    _domainMax = std::max(_domainMax, p.x);
    _rangeMin = std::min(_rangeMin, p.y);
    _rangeMax = std::max(_rangeMax, p.y);
  }
}

// Grows the pool until index i exists. The images ignore raycasts, so the line does not block
// touches on what lies under it.
engine::ui::Image& UIGraph::Segment(std::size_t i) {
  while (_pool.size() <= i) {
    engine::GameObject& o = engine::ui::createElement(world(), "Segment" + std::to_string(_pool.size()), transform());
    auto& image = o.addComponent<engine::ui::Image>();
    image.raycastTarget = false;
    _pool.emplace_back(image);
  }
  return *_pool[i];
}

void UIGraph::Redraw() {
  _lineSegments.clear();
  engine::ui::RectTransform* rect = _rectTransform.get();
  const engine::Vec2 size = rect ? rect->rect().size() : engine::Vec2(0.0f);
  auto inside = [](float n) { return n >= 0.0f && n <= 1.0f; }; // NaN is outside
  auto place = [&](engine::Vec2 p) {
    const float nx = _UnboundedInverseLerp(p.x, _domainMin, _domainMax);
    const float ny = _UnboundedInverseLerp(p.y, _rangeMin, _rangeMax);
    // Coordinates run from the rectangle's centre: with a domain of 0 to 10 and a width of 200, x
    // 2.5 gives nx 0.25 and lands at -50.
    return std::pair(engine::Vec2(engine::math::lerp(-size.x / 2, size.x / 2, nx), engine::math::lerp(-size.y / 2, size.y / 2, ny)),
                     inside(nx) && inside(ny));
  };
  std::size_t used = 0;
  for (std::size_t i = 1; i < _points.size(); ++i) {
    const auto [a, aIn] = place(_points[i - 1]);
    const auto [b, bIn] = place(_points[i]);
    if (!aIn || !bIn) continue;
    // The counter advances only for drawn segments, so gaps use up no image and everything from
    // used onward can be hidden below.
    engine::ui::Image& segment = Segment(used++);
    engine::GameObject& o = segment.gameObject();
    if (!o.activeSelf()) o.setActive(true);
    segment.setColor(lineColor);
    engine::ui::RectTransform& r = engine::ui::rectOf(o);
    // Sized in the graph's own units, so a scaled canvas draws the line where its ends are.
    r.setSizeDelta(engine::Vec2(glm::length(a - b), _lineWidth));
    r.setAnchoredPosition((a + b) * 0.5f);
    const engine::Vec2 d = a - b;
    // The angle runs from b to a, in degrees. For a (0, 0) and b (30, 40) the length is 50, the
    // midpoint (15, 20) and the angle about -126.9, which lies along the same line as 53.1.
    o.transform().setLocalEulerAngles(engine::Vec3(0.0f, 0.0f, std::atan2(d.y, d.x) * 57.29578f));
    _lineSegments.emplace_back(segment);
  }
  for (std::size_t i = used; i < _pool.size(); ++i)
    if (engine::ui::Image* unused = _pool[i].get())
      if (unused->gameObject().activeSelf()) unused->gameObject().setActive(false);
}

} // namespace velora::VeloraMenuUI
