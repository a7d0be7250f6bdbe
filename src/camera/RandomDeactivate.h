#pragma once
// Thins out props: before its first frame the object is deactivated with the
// given chance.
#include "engine/core/Component.h"

namespace velora {

class RandomDeactivate : public engine::Component {
public:
  /// [0, 1].
  float deactivateChance = 0.5f;

  void start() override;
};

} // namespace velora
