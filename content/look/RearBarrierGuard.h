#pragma once
// Keeps the chase camera in front of the road's rear barriers: at the start of a
// run the car stands just ahead of one, and a camera at its full distance behind
// the car would sit inside or behind it. Runs after the follower has placed the
// camera and only moves it forward out of the barrier, aiming it at the same point.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

namespace velora {
class CameraCarFollower;
}

namespace content {

struct RearBarrierGuardSettings {
  /// m the camera keeps in front of a barrier's face.
  float margin = 0.8f;
  /// m beyond a barrier's ends that still counts as behind it.
  float sideReach = 2.0f;
  /// m behind a barrier's face beyond which the camera is elsewhere on the road.
  float depthReach = 25.0f;
};

class RearBarrierGuard : public engine::WithSettings<engine::Component, RearBarrierGuardSettings> {
public:
  void start() override;
  void lateUpdate() override;

private:
  struct Barrier {
    engine::Handle<engine::GameObject> object;
    float halfWidth = 0.0f; ///< m, from its colliders
  };
  std::vector<Barrier> _barriers;
  engine::Handle<velora::CameraCarFollower> _follower;
};

} // namespace content
