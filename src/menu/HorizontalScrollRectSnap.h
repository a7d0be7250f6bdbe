#pragma once
// Pulls a slowly moving horizontal scroll view to the nearest whole item and damps
// it there; fast scrolling is left alone.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class ScrollRect;
}

namespace velora::VeloraMenuUI {

class HorizontalScrollRectSnap : public engine::Component {
public:
  float force = 1.0f;
  float damping = 1.0f;
  /// Canvas units per second.
  float minEffectVelocity = 1.0f;
  engine::Handle<engine::ui::ScrollRect> scrollRect;
  int nItems = 0;

  /// The horizontal speed after dt seconds at normalised position `position`.
  static float Pull(float speed, float position, int nItems, float dt, float force, float damping,
                    float minEffectVelocity);

  void start() override;
  void update() override;
};

} // namespace velora::VeloraMenuUI
