/*
 * Labels the two collision layers used by the road with readable names.
 */
#include "content/road/RoadLayers.h"

#include "engine/physics/Layers.h"

namespace content {

void NameRoadLayers(engine::Layers& layers) {
  layers.setName(kRoadLayer, "Road");
  layers.setName(kWallLayer, "Walls");
}

} // namespace content
