#pragma once
// The end of a scripted run: the stage is left, so its run summary is applied and
// saved as when a player leaves, and the summary is written as one JSON line.
#include <iosfwd>

namespace engine {
class World;
}

namespace content {

/// Leaves the stage scene for "empty" and writes its summary: stage, score,
/// coins_earned, coin_total, high_score, distance_km, duration_s, end ("wall",
/// "roll", "air", or "time" when the run was still going) and, when an autopilot
/// drove, curve_drift_deg. False, writing nothing, when no run is loaded.
bool leaveStageAndReport(engine::World& world, std::ostream& out);

} // namespace content
