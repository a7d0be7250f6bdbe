#pragma once
// The small display over a run with a ghost or a challenge: the score gap to the
// ghost at the same distance, under the top edge, and what is left to beat a
// challenger's score.
#include <optional>

namespace engine {
class World;
}
namespace velora {
class GhostCar;
class ScoreController;
} // namespace velora

namespace content {

/// ghost may be null (a challenge on a road without a kept best), targetScore unset.
/// `daily`: the ghost is today's best of the daily challenge.
void addGhostGapDisplay(engine::World& world, velora::GhostCar* ghost, std::optional<int> targetScore,
                        velora::ScoreController& score, bool daily = false);

} // namespace content
