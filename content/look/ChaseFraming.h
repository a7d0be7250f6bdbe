#pragma once
// Frames the chase camera for the screen's shape. A tall screen has room above and
// below the car: its camera stands a little higher and looks at a raised point, so
// the car sits low in the picture with the road ahead of it in view. A wide screen
// keeps the landscape framing. Sits on the rig beside the follower and the offset
// modifier and writes their scene values when the screen's shape changes; it moves
// nothing itself, so the car's run never depends on it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace velora {
class CameraCarFollower;
class CameraTargetPositionModifier;
} // namespace velora

namespace content {

struct ChaseFramingSettings {
  struct Framing {
    /// m, in the follower's parent frame: the normal, far and chase positions.
    engine::Vec3 normal{0.0f, 3.4f, -9.5f};
    engine::Vec3 far{0.0f, 5.5f, -14.0f};
    engine::Vec3 chase{0.0f, 2.1f, -6.2f};
    /// m, the point looked at.
    engine::Vec3 lookAt{0.0f, 0.6f, 3.0f};
    bool operator==(const Framing&) const = default;
  };

  Framing landscape;
  Framing portrait;
  engine::Handle<velora::CameraCarFollower> follower;
  engine::Handle<velora::CameraTargetPositionModifier> positions;
};

class ChaseFraming : public engine::WithSettings<engine::Component, ChaseFramingSettings> {
public:
  /// Whether a screen of this size takes the portrait framing (taller than wide).
  static bool IsPortrait(int width, int height) { return height > width; }

  /// Applies the framing for the screen's shape if it is not the one applied (the
  /// shape or the values changed); every frame, and once when the rig is built so
  /// that the first frame is framed already.
  void Refresh();
  void update() override { Refresh(); }

private:
  void Apply(const Framing& framing);
  Framing _applied;
  bool _hasApplied = false;
};

} // namespace content
