#pragma once
// Activates every direct child when it is created (props authored hidden).
#include "engine/core/Component.h"

namespace velora {

class EnableChildrenOnAwake : public engine::Component {
public:
  void awake() override;
};

} // namespace velora
