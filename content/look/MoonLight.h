#pragma once
// After dark the one light of a stage is the moon, and a moon that stays behind the
// viewer lights what the viewer sees: the car's back and flanks, the walls ahead.
// Keeps its object (the sun) at a fixed height and turned with the main camera, a
// little off to one side; with no camera it stays as it is.
#include "engine/core/Component.h"

namespace content {

struct MoonLightSettings {
  /// Degrees below the horizontal that the light travels.
  float pitch = 38.0f;
  /// Degrees off the camera's heading (positive: from the camera's left).
  float yawOffset = 25.0f;
};

class MoonLight : public engine::WithSettings<engine::Component, MoonLightSettings> {
public:
  void lateUpdate() override;
};

} // namespace content
