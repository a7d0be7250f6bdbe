#pragma once
// An empty abstract behaviour; no system derives from it.
#include "engine/core/Component.h"

namespace velora {

class AGameSystem : public engine::Component {
protected:
  AGameSystem() = default;
};

} // namespace velora
