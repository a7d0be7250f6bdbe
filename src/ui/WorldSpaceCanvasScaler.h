#pragma once
// Sizes a world-space canvas to the main camera's orthographic view:
// (8 h W / H, 8 h) for an orthographic size h on a W x H pixel screen.
#include "engine/core/Component.h"

namespace velora {

class WorldSpaceCanvasScaler : public engine::Component {
public:
  void update() override;
};

} // namespace velora
