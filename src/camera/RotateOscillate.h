#pragma once
// Rocks an interface element about its z axis (sin(time x speed) x maxRotate), and
// optionally holds another element at the height it started at.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace velora {

struct RotateOscillateSettings {
  /// degrees.
  float maxRotate = 30.0f;
  /// rad per second of game time.
  float speed = 1.0f;
  /// Optional: kept at its starting world height.
  engine::Handle<engine::GameObject> samey;
};

class RotateOscillate : public engine::WithSettings<engine::Component, RotateOscillateSettings> {
public:
  /// The element rocked: its own object, found before the first frame.
  engine::Handle<engine::GameObject> rt;
  float inity = 0.0f;

  void start() override;
  void update() override;
};

} // namespace velora
