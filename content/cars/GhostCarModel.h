#pragma once
// The ghost of a kept run: the run's car body and wheels, see-through and casting
// no shadow, on an object that follows the run's pose track. Nothing else: no
// body, no collider, no sound, no tag, on the layer rays ignore.
#include "records/PoseTrack.h"

#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine
namespace velora {
class CarConfiguration;
class GhostCar;
class ScoreController;
} // namespace velora

namespace content {

/// [0, 1]: how much of the ghost shows.
inline constexpr float kGhostOpacity = 0.38f;

velora::GhostCar& addGhostCar(engine::World& world, const velora::CarConfiguration& car,
                              std::vector<velora::GhostPose> poses, velora::ScoreController* score);

} // namespace content
