#pragma once
// Over the run: how the player's score stands against the ghost's (the kept best
// of the stage and seed) at the same distance, and against a challenger's score.
// Writes its texts only when a number changes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine::ui {
class Text;
}

namespace velora {

class GhostCar;
class ScoreController;

struct GhostGapDisplaySettings {
  engine::Handle<GhostCar> ghost;
  engine::Handle<ScoreController> score;
  /// A challenger's score to beat.
  std::optional<int> targetScore;
  engine::Handle<engine::ui::Text> gapText, targetText;
  engine::Vec4 aheadColor{0.45f, 0.95f, 0.55f, 1.0f};
  engine::Vec4 behindColor{1.0f, 0.45f, 0.40f, 1.0f};
};

class GhostGapDisplay : public engine::WithSettings<engine::Component, GhostGapDisplaySettings> {
public:
  void update() override;

private:
  std::optional<int> _shownGap, _shownLeft;
};

} // namespace velora
