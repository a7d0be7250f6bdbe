#pragma once
// Marks a road collider with the surface a wheel on it drives over.
#include "car/SurfaceType.h"
#include "engine/core/Component.h"

namespace velora {

class RoadProperties : public engine::Component {
public:
  SurfaceType surfaceType = SurfaceType::tarmac;
};

} // namespace velora
