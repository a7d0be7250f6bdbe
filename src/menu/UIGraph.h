#pragma once
// A polyline of data points drawn inside an interface rectangle, one thin image
// per segment. Points outside the domain and range leave gaps: a segment with an
// end outside the window is not drawn (nothing is clipped).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui

namespace velora::VeloraMenuUI {

struct UIGraphSettings {
  /// Canvas units.
  float _lineWidth = 10.0f;
  float _domainMin = 0.0f, _domainMax = 1.0f;
  float _rangeMin = 0.0f, _rangeMax = 1.0f;
  engine::Vec4 lineColor{1.0f};
};

class UIGraph : public engine::WithSettings<engine::Component, UIGraphSettings> {
public:
  /// Its own rectangle, taken at creation.
  engine::Handle<engine::ui::RectTransform> _rectTransform;
  std::vector<engine::Vec2> _points;
  /// The segments drawn now.
  std::vector<engine::Handle<engine::ui::Image>> _lineSegments;

  void SetDataPoints(const std::vector<engine::Vec2>& points) { _points = points; }
  void SetDomain(float min, float max) { _domainMin = min; _domainMax = max; }
  void SetRange(float min, float max) { _rangeMin = min; _rangeMax = max; }
  void SetMinBound(engine::Vec2 minBound) { _domainMin = minBound.x; _rangeMin = minBound.y; }
  void SetMaxBound(engine::Vec2 maxBound) { _domainMax = maxBound.x; _rangeMax = maxBound.y; }
  void RecalculateDomainAndRange();
  void Redraw();

  /// (v - min) / (max - min), unclamped; NaN when the bounds meet, which no window holds.
  static float _UnboundedInverseLerp(float v, float min, float max);

  void awake() override;

private:
  engine::ui::Image& Segment(std::size_t i);
  /// Segment objects kept for reuse, so redrawing every frame makes none anew.
  std::vector<engine::Handle<engine::ui::Image>> _pool;
};

} // namespace velora::VeloraMenuUI
