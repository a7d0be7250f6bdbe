#pragma once
// Eases its object after another one, position and rotation (cinematic shots).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace velora {

struct SmoothFollowTransformSettings {
  engine::Handle<engine::GameObject> _toFollow;
  /// 1/s.
  float _lerpSpeed = 1.0f;
};

class SmoothFollowTransform : public engine::WithSettings<engine::Component, SmoothFollowTransformSettings> {
public:
  void lateUpdate() override;
};

} // namespace velora
