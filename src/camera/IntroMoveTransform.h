#pragma once
// An intro move: the object starts at `start`'s position and, after a delay, eases
// towards `end`'s.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace velora {

struct IntroMoveTransformSettings {
  /// Where the move starts (the name start is the engine callback's).
  engine::Handle<engine::GameObject> _start;
  engine::Handle<engine::GameObject> end;
  /// 1/s.
  float lerpSpeed = 1.0f;
  /// s before the move begins.
  float delay = 0.0f;
};

class IntroMoveTransform : public engine::WithSettings<engine::Component, IntroMoveTransformSettings> {
public:
  /// s elapsed while waiting.
  float t = 0.0f;

  void start() override;
  void update() override;
};

} // namespace velora
