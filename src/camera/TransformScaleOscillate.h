#pragma once
// Breathes its object's scale between two sizes with a period.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velora {

struct TransformScaleOscillateSettings {
  engine::Vec3 _minSize{0.9f};
  engine::Vec3 _maxSize{1.1f};
  /// s; a period of 0 or less holds the middle size.
  float _oscillationPeriod = 1.0f;
};

class TransformScaleOscillate : public engine::WithSettings<engine::Component, TransformScaleOscillateSettings> {
public:
  void update() override;
};

} // namespace velora
