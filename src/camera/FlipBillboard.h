#pragma once
// Under a mirrored parent (a flipped road piece), turns its object's own x scale
// round so that it is not drawn mirrored (signs, text).
#include "engine/core/Component.h"

namespace velora {

class FlipBillboard : public engine::Component {
public:
  void start() override;
};

} // namespace velora
