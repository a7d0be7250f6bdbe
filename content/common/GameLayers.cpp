/*
 * Names the game's physics layers, then rewrites the prop triggers' collision pairing with every
 * layer, their own included, leaving just the car switched on.
 */
#include "content/common/GameLayers.h"

#include "engine/physics/Layers.h"

namespace content {

void nameGameLayers(engine::Layers& layers) {
  layers.setName(kLayerRoad, "Road");
  layers.setName(kLayerCar, "Car");
  layers.setName(kLayerWalls, "Walls");
  layers.setName(kLayerGround, "Ground");
  layers.setName(kLayerPropTriggers, "PropTriggers");
  for (int layer = 0; layer < engine::kLayerCount; ++layer)
    layers.setCollide(kLayerPropTriggers, layer, layer == kLayerCar);
}

} // namespace content
