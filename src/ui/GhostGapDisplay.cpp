/*
 * Each frame works out the gap to the ghost and the points left to a target, and skips whichever
 * part lacks its source or its text.
 */
#include "ui/GhostGapDisplay.h"

#include "game/ScoreController.h"
#include "replay/GhostCar.h"

#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <string>

namespace velora {

void GhostGapDisplay::update() {
  const ScoreController* s = score.get();
  if (!s) return;
  if (const GhostCar* g = ghost.get(); g && gapText) {
    const int gap = g->ScoreGap();
    // The remembered value starts empty, which equals no number, so the first gap is written even
    // when it is 0.
    if (gap != _shownGap) {
      _shownGap = gap;
      static const engine::ui::NumberLocale locale = engine::ui::NumberLocale::fromEnvironment();
      const std::string number = engine::ui::formatNumber(std::abs(gap), "N0", locale);
      gapText->setText((gap >= 0 ? "+" : "\u2212") + number);
      gapText->setColor(gap >= 0 ? aheadColor : behindColor);
    }
  }
  if (targetScore && targetText) {
    // A tie does not beat the target: with 1000 to beat, a score of 1000 leaves 1 and 1001 leaves
    // 0.
    const int left = std::max(0, *targetScore - s->GetScore() + 1);
    if (left != _shownLeft) {
      _shownLeft = left;
      static const engine::ui::NumberLocale locale = engine::ui::NumberLocale::fromEnvironment();
      targetText->setText(left > 0 ? engine::ui::formatNumber(left, "N0", locale) + " to beat the challenge"
                                   : std::string("Challenge beaten"));
      targetText->setColor(left > 0 ? engine::Vec4(1.0f) : aheadColor);
    }
  }
}

} // namespace velora
