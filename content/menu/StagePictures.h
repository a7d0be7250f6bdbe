#pragma once
// Each listed stage's picture for the stage list: a look down the start of its
// own road, with its scenery, sky and light, rendered once per process (by the
// window's renderer, in a world of its own) and kept in the stage record. Without
// a renderer that draws (headless) there are none.
namespace engine {
class World;
}

namespace content {

/// Pixels of a stage picture.
inline constexpr int kStagePictureWidth = 352, kStagePictureHeight = 200;

void renderStagePictures(engine::World& world);
/// Lets go of the pictures made so far: the next menu renders them again (to time it).
void forgetStagePictures();

} // namespace content
