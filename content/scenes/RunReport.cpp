#include "content/scenes/RunReport.h"

#include "content/cars/Autopilot.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <ostream>

namespace content {

namespace {
const char* EndName(const velora::GameController& game) {
  const velora::GameStateController* state = game.StateController();
  if (!state || state->State() == velora::GameState::inGame) return "time";
  switch (game.EndCause()) {
  case velora::RunEndCause::roll: return "roll";
  case velora::RunEndCause::air: return "air";
  default: return "wall";
  }
}

/// To `places` decimals, printed as written.
double Rounded(double v, int places) {
  const double scale = std::pow(10.0, places);
  return std::round(v * scale) / scale;
}
} // namespace

RunReportResult leaveStageAndReport(engine::World& world, std::ostream& out) {
  const auto* game = world.findObjectOfType<velora::GameController>();
  if (!game) return RunReportResult::noRun;
  const std::string end = EndName(*game);
  std::optional<double> drift;
  if (const auto* pilot = world.findObjectOfType<Autopilot>()) drift = pilot->figures().MeanCurveDriftDegrees();

  // Leaving the stage commits the run, as a player's leaving does.
  world.loadScene("empty");
  world.frame(0.0f);

  velora::PlayerInventory* inventory = velora::PlayerInventory::Instance(world);
  if (!inventory) return RunReportResult::noRun;
  // Leaving saved the record; saving once more tells whether it reached the disk
  // (an unchanged record is not written again, and a failure is logged only once).
  const auto* preferences = world.findModule<engine::Preferences>();
  RunReportResult result = RunReportResult::saved;
  if (!inventory->Save())
    result = preferences && preferences->canSave() ? RunReportResult::saveFailed : RunReportResult::notSaved;
  const velora::RunSummary& s = inventory->LastRunSummary;
  nlohmann::json line = {
      {"stage", s.StageApiName},
      {"score", s.Score.GetValue()},
      {"coins_earned", s.CoinsEarnedTotal()},
      {"coin_total", inventory->Coins().GetValue()},
      {"high_score", inventory->GetHighScore(s.StageApiName)},
      {"distance_km", Rounded(s.DistanceTravelledKm, 3)},
      {"duration_s", Rounded(s.Duration, 2)},
      {"end", end},
  };
  if (drift) line["curve_drift_deg"] = Rounded(*drift, 1);
  if (result != RunReportResult::saved) line["saved"] = false; // coin_total and high_score were not kept
  out << line.dump() << "\n";
  return result;
}

} // namespace content
