#pragma once
// Tyre smoke and skid marks per road surface: soft light grey smoke and dark
// rubber marks on tarmac, brown dust and lighter ruts on dirt.
#include "car/CarWheelFX.h"

#include <vector>

namespace engine {
class World;
}

namespace content {

/// The surface effects every car shares; their templates are made once per world
/// and kept across scene loads.
const std::vector<velora::CarWheelFX::SurfaceEffectConfiguration>& wheelSurfaceEffects(engine::World& world);

} // namespace content
