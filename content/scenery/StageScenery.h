#pragma once
// Dresses a stage's road: builds the stage's props (trees, rocks, lamps,
// buildings, containers... in its colours) and hooks them onto the generator's
// piece templates, so every piece laid gets its own props at its anchors, thinned
// and varied from a seed (the one given, else the launch seed when there is one,
// else the shared random source's) and the piece's number. Props that can be hit (cones, posts,
// crates, lamps) stand still until the car touches them, then fall over; they
// never end a run and no wheel stands on them.
#include <cstdint>
#include <optional>

namespace engine {
class World;
class GameObject;
} // namespace engine
namespace velora {
class RoadGenerator;
}

namespace content {

struct StageRoadStyle;
class SceneryKit;

/// Call while building the scene, after the road (the generator's templates must
/// exist) and before its first frame. Returns the kit, on an object "Scenery".
SceneryKit& addStageScenery(engine::World& world, velora::RoadGenerator& generator, const StageRoadStyle& style,
                            std::optional<std::uint32_t> seed = std::nullopt);

} // namespace content
