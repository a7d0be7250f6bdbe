#pragma once
// The daily challenge's entry in the stage list: today's stage with its picture,
// today's best (the kept best of its stage and seed, whose ghost the run races)
// and a press to play it. The daily may be on a stage the player does not own:
// its seed alone is free there.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class RawImage;
class Text;
} // namespace engine::ui

namespace velora::VeloraMenuUI {

struct DailyEntrySettings {
  engine::Handle<engine::ui::Button> button;
  engine::Handle<engine::ui::RawImage> picture;
  engine::Handle<engine::ui::Text> stageText, bestText, ghostText;
};

class DailyEntry : public engine::WithSettings<engine::Component, DailyEntrySettings> {
public:
  /// Reads today's challenge and its best; the stage pictures are made by then.
  void start() override;
  /// Plays today's challenge.
  void Play();
};

} // namespace velora::VeloraMenuUI
