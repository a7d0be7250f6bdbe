/*
 * Picks the offsets for the screen's shape and copies them into the position modifier and the
 * follower, only when they differ from those last applied.
 */
#include "content/look/ChaseFraming.h"

#include "camera/CameraCarFollower.h"
#include "camera/CameraTargetPositionModifier.h"

#include "engine/core/World.h"

namespace content {

using namespace engine;

void ChaseFraming::Refresh() {
  const InputState& input = world().input();
  const Framing& wanted = IsPortrait(input.screenWidth, input.screenHeight) ? portrait : landscape;
  if (_hasApplied && wanted == _applied) return;
  Apply(wanted);
  _applied = wanted;
  _hasApplied = true;
}

void ChaseFraming::Apply(const Framing& f) {
  // Set both handles before the first Refresh: an empty one is skipped, yet the framing counts as
  // applied.
  if (auto* p = positions.get()) {
    p->normalCameraSetting.standardPositionOffset = f.normal;
    p->farCameraSetting.standardPositionOffset = f.far;
    p->chaseCameraSetting.standardPositionOffset = f.chase;
  }
  if (auto* c = follower.get()) c->standardLookatOffset = f.lookAt;
}

} // namespace content
