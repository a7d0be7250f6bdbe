#pragma once
// Eases its object after another one, position and rotation (cinematic shots).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace velora {

class SmoothFollowTransform : public engine::Component {
public:
  engine::Handle<engine::GameObject> _toFollow;
  /// 1/s.
  float _lerpSpeed = 1.0f;

  void lateUpdate() override;
  void remapReferences(const engine::ObjectRemap& remap) override;
};

} // namespace velora
