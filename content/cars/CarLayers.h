#pragma once
// Physics layers of the game's colliders (0-7 are the engine's).
#include "engine/physics/LayerMask.h"

namespace engine {
class Layers;
}

namespace content {

inline constexpr int kLayerRoad = 8;
inline constexpr int kLayerCar = 9;
inline constexpr int kLayerWalls = 10;

/// Names the game's layers in a physics world: "Road", "Car", "Walls".
void nameGameLayers(engine::Layers& layers);

} // namespace content
