/*
 * Stores a surface in collider user values and reads it back from ray hits, so a marked collider
 * needs no component lookup.
 */
#include "car/RoadProperties.h"

#include "Utils/ColliderMarks.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace velora {

void RoadProperties::MarkColliders() {
  std::vector<engine::Collider*> colliders;
  gameObject().getComponents<engine::Collider>(colliders);
  // Shifted by one so that 0 can mean unmarked: tarmac is stored as 1, dirt as 2.
  const auto mark = static_cast<std::uint32_t>(surfaceType) + 1u;
  // Bits outside the surface mask are kept, and calling again replaces the old mark.
  for (engine::Collider* c : colliders) c->userValue = (c->userValue & ~ColliderMarks::kSurfaceMask) | mark;
}

SurfaceType RoadProperties::SurfaceOf(const engine::RaycastHit& hit) {
  if (const std::uint32_t mark = hit.userValue & ColliderMarks::kSurfaceMask; mark != 0)
    return static_cast<SurfaceType>(mark - 1u);
  const engine::Collider* collider = hit.collider.get();
  const RoadProperties* road = collider ? collider->gameObject().getComponent<RoadProperties>() : nullptr;
  return road ? road->surfaceType : SurfaceType::unspecified;
}

} // namespace velora
