#pragma once
// Marks a road collider with the surface a wheel on it drives over.
#include "car/SurfaceType.h"
#include "engine/core/Component.h"

namespace engine {
struct RaycastHit;
}

namespace velora {

struct RoadPropertiesSettings {
  SurfaceType surfaceType = SurfaceType::tarmac;
};

class RoadProperties : public engine::WithSettings<engine::Component, RoadPropertiesSettings> {
public:
  /// Writes the surface into the user value of every collider on this object;
  /// content calls it once the surface is set, when it builds a piece.
  void MarkColliders();
  /// The surface under a wheel whose ray made this hit: the collider's mark, else
  /// a RoadProperties on the collider's own object, else `unspecified`.
  static SurfaceType SurfaceOf(const engine::RaycastHit& hit);
};

} // namespace velora
