#pragma once
// Turns its object steadily about its local axes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velora {

class ConstantRotation : public engine::Component {
public:
  /// degrees per second, per Euler axis.
  engine::Vec3 speed{0.0f};

  void update() override;
};

} // namespace velora
