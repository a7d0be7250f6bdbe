#pragma once
// The end of a scripted run: the stage is left, so its run summary is applied and
// saved as when a player leaves, and the summary is written as one JSON line.
#include <iosfwd>

namespace engine {
class World;
}

namespace content {

/// What became of the run that was left.
enum class RunReportResult {
  noRun,      ///< no run was loaded: nothing was written
  saved,      ///< reported, and its coins and high score are stored
  notSaved,   ///< reported; this copy saves nothing (another copy owns the data folder, or there is none)
  saveFailed, ///< reported, but storing it failed (a full disk): the coin total is not kept
};

/// Leaves the stage scene for "empty" and writes its summary: stage, score,
/// coins_earned, coin_total, high_score, distance_km, duration_s, end ("wall",
/// "roll", "air", or "time" when the run was still going), when an autopilot
/// drove, curve_drift_deg, and "saved": false when the record was not stored.
RunReportResult leaveStageAndReport(engine::World& world, std::ostream& out);

} // namespace content
