#pragma once
// A pulse: the target's scale swings between two scales on a sine of the given period.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace velora {

class ContinuousSquashStretch : public engine::Component {
public:
  /// Null: this object.
  engine::Handle<engine::GameObject> _target;
  engine::Vec3 _minLocalScale{0.9f};
  engine::Vec3 _maxLocalScale{1.1f};
  /// s.
  float _cyclePeriod = 2.0f;
  float _startTimerOffset = 0.0f;
  float _timer = 0.0f;

  void start() override { _timer = 0.0f; }
  void update() override;
};

} // namespace velora
