#pragma once
// Thins out props: before its first frame the object is deactivated with the
// given chance.
#include "engine/core/Component.h"

namespace velora {

struct RandomDeactivateSettings {
  /// [0, 1].
  float deactivateChance = 0.5f;
};

class RandomDeactivate : public engine::WithSettings<engine::Component, RandomDeactivateSettings> {
public:
  void start() override;
};

} // namespace velora
