#pragma once
// A pulse: the target's scale swings between two scales on a sine of the given period.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace velora {

struct ContinuousSquashStretchSettings {
  /// Null: this object.
  engine::Handle<engine::GameObject> _target;
  engine::Vec3 _minLocalScale{0.9f};
  engine::Vec3 _maxLocalScale{1.1f};
  /// s.
  float _cyclePeriod = 2.0f;
  float _startTimerOffset = 0.0f;
};

class ContinuousSquashStretch : public engine::WithSettings<engine::Component, ContinuousSquashStretchSettings> {
public:
  float _timer = 0.0f;

  void start() override { _timer = 0.0f; }
  void update() override;
};

} // namespace velora
