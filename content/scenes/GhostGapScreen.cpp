/*
 * Lays out a small column of text over a run and hands its pieces to a GhostGapDisplay. The lines
 * depend on the run: a ghost brings a caption and a gap, a target score brings one line more, and
 * either can appear alone.
 */
#include "content/scenes/GhostGapScreen.h"

#include "content/ui/Theme.h"
#include "game/ScoreController.h"
#include "replay/GhostCar.h"
#include "ui/GhostGapDisplay.h"

#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine::ui;

void addGhostGapDisplay(engine::World& world, velora::GhostCar* ghost, std::optional<int> targetScore,
                        velora::ScoreController& score, bool daily) {
  ScreenOptions options;
  options.navigable = false; // keys steer during a run
  Build screen = Build::screen(world, veloraTheme(), "GhostGap", options);
  auto& display = screen.object().addComponent<velora::GhostGapDisplay>();
  display.score = score;
  display.targetScore = targetScore;
  // Under the top edge, clear of the score the heads-up display shows above it.
  Build column = screen.box("Gap").size(360, 120).place(Place::top, {0.0f, -150.0f}).column(2.0f);
  // Without a ghost both `ghost` and `gapText` stay unset on the display.
  if (ghost) {
    display.ghost = *ghost;
    column.text(daily ? "vs today's best" : "vs your best", TextRole::hud).height(26);
    display.gapText = column.text("+0", TextRole::hud).height(52).get();
  }
  // Starts empty, as the text depends on the score during the run.
  if (targetScore) display.targetText = column.text("", TextRole::label).height(28).get();
}

} // namespace content
