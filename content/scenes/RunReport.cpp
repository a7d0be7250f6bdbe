#include "content/scenes/RunReport.h"

#include "content/cars/Autopilot.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

namespace content {

namespace {
const char* EndName(const velora::GameController& game) {
  const velora::GameStateController* state = game.StateController();
  // A run without a state controller also counts as cut off by time.
  if (!state || state->State() == velora::GameState::inGame) return "time";
  switch (game.EndCause()) {
  case velora::RunEndCause::roll: return "roll";
  case velora::RunEndCause::air: return "air";
  default: return "wall";
  }
}

/// To `places` decimals, printed as written.
double Rounded(double v, int places) {
  // With 3 places, 1.23456 becomes 1234.56, rounds to 1235 and returns as 1.235.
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

  // A replay keeps nothing in the player's record: its figures are its own
  // summary against the record its run started from.
  std::optional<velora::RunSummary> replayed;
  int replayHighScore = 0;
  if (game->replayStart) {
    replayed = game->PendingSummary();
    replayHighScore = std::max(game->replayStart->highScore, replayed->NewHighScore());
  }

  // Leaving the stage commits the run, as a player's leaving does.
  world.loadScene("empty");
  world.frame(0.0f);

  velora::PlayerInventory* inventory = velora::PlayerInventory::Instance(world);
  if (!inventory && !replayed) return RunReportResult::noRun;
  // Leaving saved the record; saving once more tells whether it reached the disk
  // (an unchanged record is not written again, and a failure is logged only once).
  // A replay keeps nothing there, so it has nothing to fail.
  RunReportResult result = RunReportResult::saved;
  if (!replayed && !inventory->Save()) {
    const auto* preferences = world.findModule<engine::Preferences>();
    result = preferences && preferences->canSave() ? RunReportResult::saveFailed : RunReportResult::notSaved;
  }
  const velora::RunSummary& s = replayed ? *replayed : inventory->LastRunSummary;
  nlohmann::json line = {
      {"stage", s.StageApiName},
      {"score", s.Score.GetValue()},
      {"coins_earned", s.CoinsEarnedTotal()},
      {"coin_total", replayed ? s.NewCoinTotal() : inventory->Coins().GetValue()},
      {"high_score", replayed ? replayHighScore : inventory->GetHighScore(s.StageApiName)},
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
