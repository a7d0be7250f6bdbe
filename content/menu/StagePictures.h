#pragma once
// Each listed stage's picture for the stage list: its road running into its sky,
// in the stage's own road, verge, wall and sky colours, with a few of its props'
// silhouettes. Painted once into the stage record, so it lasts as long as the
// records do (the whole process).
namespace engine {
class World;
}

namespace content {

void paintStagePictures(engine::World& world);

} // namespace content
