/*
 * Keeps a moving object's trail as a list of timed points with a head index: points before the
 * head are dead, those from it on are the trail. Each advance drops expired points at the front,
 * then lays one at the object's place if it emits and has moved far enough. All new points go
 * through push, which holds the list to its cap.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Rendering.h"

#include <algorithm>
#include <cmath>

namespace engine {

TrailRenderer::TrailRenderer() { castShadows = false; }

void TrailRenderer::clear() {
  state_.points.clear();
  state_.head = 0;
}

void TrailRenderer::push(const TrailPoint& p) {
  State& s = state_;
  s.points.push_back(p);
  std::size_t cap = static_cast<std::size_t>(std::max(2, maxPositions));
  // With a cap of 100 and 101 live points the head moves up by one, so the oldest point goes.
  if (s.points.size() - s.head > cap) s.head = s.points.size() - cap;
  // Drop the dead prefix now and then, so laying points stays O(1) on average.
  if (s.head > 64 && s.head * 2 > s.points.size()) {
    s.points.erase(s.points.begin(), s.points.begin() + static_cast<std::ptrdiff_t>(s.head));
    s.head = 0;
  }
}

void TrailRenderer::addPosition(const Vec3& position) {
  push({position, transform().up(), state_.now, false});
}

void TrailRenderer::advance(double now) {
  State& s = state_;
  s.now = now;
  if (std::isfinite(time)) {
    double life = std::max(0.0f, time);
    while (s.head < s.points.size() && now - s.points[s.head].time > life) ++s.head;
    // The point it was joined to may be gone.
    if (s.head < s.points.size()) s.points[s.head].startsRibbon = true;
  }
  if (s.head == s.points.size()) clear();
  if (emitting) {
    const Transform& t = transform();
    Vec3 p = t.position();
    bool empty = positionCount() == 0;
    if (empty || !s.wasEmitting) {
      push({p, t.up(), now, true});
    } else {
      const TrailPoint& last = s.points.back();
      // The floor keeps a resting object from laying points when the distance is set to 0.
      if (math::distance(p, last.position) >= std::max(minVertexDistance, 1e-4f)) push({p, t.up(), now, false});
    }
  }
  s.wasEmitting = emitting;
}

float TrailRenderer::ageFraction(int index, double now) const {
  int n = positionCount();
  if (n <= 1) return 0.0f;
  if (std::isfinite(time) && time > 0.0f)
    return math::clamp01(static_cast<float>((now - point(index).time) / time));
  // Without a lifetime the rank counts: of 5 points, index 4 gives 0 and index 0 gives 1.
  return 1.0f - static_cast<float>(index) / static_cast<float>(n - 1);
}

Bounds TrailRenderer::bounds() const {
  int n = positionCount();
  if (n == 0) return {transform().position(), Vec3(0.0f)};
  Vec3 mn(1e30f), mx(-1e30f);
  for (int i = 0; i < n; ++i) {
    mn = glm::min(mn, getPosition(i));
    mx = glm::max(mx, getPosition(i));
  }
  // Half the widest width, since the ribbon reaches that far to either side.
  float w = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  return Bounds::fromMinMax(mn - Vec3(w), mx + Vec3(w));
}

void TrailRenderer::onEnable() {
  rendering().add(*this);
  state_.registered = true;
  state_.wasEmitting = false;
}

void TrailRenderer::onDisable() {
  if (state_.registered) rendering().remove(*this);
  state_.registered = false;
}

} // namespace engine
