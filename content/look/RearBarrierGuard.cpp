/*
 * Moves the chase camera out from behind the road's rear barriers. At start it collects the
 * barriers from the road generator and measures their widths once; each late update then tests the
 * camera in every active barrier's own frame, where the face is z = 0 and the free road lies
 * towards +z. It corrects the position the follower has set, so it must run after it.
 */
#include "content/look/RearBarrierGuard.h"

#include "camera/CameraCarFollower.h"
#include "road/RoadGenerator.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace content {

using namespace engine;

namespace {
/// Half the barrier's width along its x axis, from the boxes in its tree.
float HalfWidth(const GameObject& barrier) {
  float half = 0.0f;
  std::vector<BoxCollider*> boxes;
  barrier.getComponentsInChildren<BoxCollider>(boxes, true);
  const Transform& root = barrier.transform();
  for (const BoxCollider* box : boxes) {
    const Transform& t = box->transform();
    for (float side : {-0.5f, 0.5f}) {
      // Each end goes through world space into the barrier's frame, so the turn and scale of
      // nested boxes count. A barrier without boxes gets 0, leaving only sideReach.
      const Vec3 end = t.transformPoint(box->center() + Vec3(box->size().x * side, 0.0f, 0.0f));
      half = std::max(half, std::abs(root.inverseTransformPoint(end).x));
    }
  }
  return half;
}
} // namespace

void RearBarrierGuard::start() {
  _follower = getComponent<velora::CameraCarFollower>();
  _barriers.clear();
  GameObject* o = world().findWithTag("RoadGenerator");
  auto* generator = o ? o->getComponent<velora::RoadGenerator>() : nullptr;
  // Without a generator the list stays empty and the camera is never touched.
  if (!generator) return;
  for (const auto& rear : generator->_rearBarriers)
    if (GameObject* barrier = rear.Barrier.get()) _barriers.push_back({barrier, HalfWidth(*barrier)});
}

void RearBarrierGuard::lateUpdate() {
  Transform& t = transform();
  Vec3 position = t.position();
  const Vec3 lookAt = _follower ? _follower->globalTargetLookAt : position + t.forward() * 10.0f;
  bool moved = false;
  for (const Barrier& b : _barriers) {
    const GameObject* barrier = b.object.get();
    if (!barrier || !barrier->activeInHierarchy()) continue;
    const Transform& frame = barrier->transform();
    Vec3 local = frame.inverseTransformPoint(position);
    // Skips a camera already clear in front, too far behind or past the ends.
    if (local.z >= margin || local.z < -depthReach || std::abs(local.x) > b.halfWidth + sideReach) continue;
    // Closer along the line of sight, so the view keeps its angle; straight out of
    // the barrier when the point looked at is behind it too.
    const Vec3 target = frame.inverseTransformPoint(lookAt);
    // For a camera at z = -3, a target at z = 5 and a margin of 0.8 the blend is 3.8 / 8 = 0.475,
    // which lands at z = 0.8. The divisor is positive because the camera is below the margin and
    // the target above it.
    if (target.z > margin) local = math::lerp(local, target, (margin - local.z) / (target.z - local.z));
    else local.z = margin;
    // The next barrier tests this corrected position.
    position = frame.transformPoint(local);
    moved = true;
  }
  // Leaves the follower's own rotation as it is when nothing was corrected.
  if (!moved) return;
  t.setPositionAndRotation(position, math::lookRotation(lookAt - position, math::kUp));
}

} // namespace content
