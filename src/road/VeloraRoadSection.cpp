/*
 * Answers the car tracker's questions about one road piece: progress comes from its
 * DirectionTracker, the restart pose from a marker object or else the start of its shape.
 */
#include "road/VeloraRoadSection.h"

#include "Utils/ColliderMarks.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace velora {

bool VeloraRoadSection::IsGoingForward(const engine::Vec3& position, const engine::Vec3& velocity) const {
  // Equal progress counts as forward, so the answer is also true past the end, where both values
  // are clamped to 1, and without a tracker, where both are 0.
  return GetT(position + engine::math::normalize(velocity)) >= GetT(position);
}

float VeloraRoadSection::GetT(const engine::Vec3& position) const {
  const DirectionTracker* tracker = _directionTracker.get();
  return tracker ? tracker->GetT(position) : 0.0f;
}

engine::Vec3 VeloraRoadSection::GetSafeStartPosition() {
  if (engine::GameObject* safe = safeStartPosition.get()) return safe->transform().position();
  return GetShape().Start.Position;
}

engine::Quat VeloraRoadSection::GetSafeStartRotation() {
  if (engine::GameObject* safe = safeStartPosition.get()) return JointPose(safe->transform()).Rotation;
  return GetShape().Start.Rotation;
}

void VeloraRoadSection::MarkColliders() {
  for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true)) {
    // Added with |= so that marks already on the collider stay.
    c->userValue |= ColliderMarks::kRoadSection;
    c->userComponent = this;
  }
}

} // namespace velora
