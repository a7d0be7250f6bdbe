#pragma once
// Turns its object steadily about its local axes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velora {

struct ConstantRotationSettings {
  /// degrees per second, per Euler axis.
  engine::Vec3 speed{0.0f};
};

class ConstantRotation : public engine::WithSettings<engine::Component, ConstantRotationSettings> {
public:
  void update() override;
};

} // namespace velora
