#pragma once
// The heads-up display of a stage run: the score with the best and the new-best
// badge, the bonus rows, the pause button, the wrong-way sign, the steering bar
// under the finger, and the multiplier circle and drift angle that ride with the car.
namespace engine {
class World;
}
namespace velora {
class PauseController;
}

namespace content {

/// Builds it for the stage named `stageName`; the pause button toggles `pause` (if any).
void buildStageHud(engine::World& world, const char* stageName, velora::PauseController* pause);

} // namespace content
