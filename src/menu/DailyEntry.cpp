/*
 * Fills the daily entry's texts, picture and button once at start, from the archive's challenge
 * for today and the best run kept for it. A press goes back to the archive, which starts the run.
 */
#include "menu/DailyEntry.h"

#include "game/StageConfig.h"
#include "replay/RunArchive.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace velora::VeloraMenuUI {

void DailyEntry::start() {
  RunArchive* archive = RunArchive::Instance(world());
  const DailyChallenge today = archive ? archive->TodaysChallenge() : DailyChallenge{};
  // Stays null when there is no archive, no challenge or no configuration for its stage; all three
  // show as "No challenge today" with the button disabled.
  const StageConfig* stage = today.stage.empty() ? nullptr : FindStageConfig(world(), today.stage);
  if (engine::ui::Text* t = stageText.get())
    t->setText(stage ? "DAILY: " + stage->displayName : std::string("No challenge today"));
  if (engine::ui::RawImage* p = picture.get(); p && stage) p->setTexture(stage->image);
  // A non-null stage implies a non-null archive, so the archive needs no test of its own here.
  const KeptRuns::Lookup best = stage ? archive->KeptBest(today.stage, today.seed) : KeptRuns::Lookup{};
  // A kept run without a result has no score to show and counts as no run.
  const bool kept = best.run && best.run->result;
  if (engine::ui::Text* t = bestText.get())
    t->setText(kept ? "Today's best " + std::to_string(best.run->result->score) : std::string("No run yet today"));
  if (engine::ui::Text* t = ghostText.get())
    t->setText(kept ? "Race its ghost" : "The same road for everyone today");
  if (engine::ui::Button* b = button.get()) {
    b->setInteractable(stage != nullptr);
    b->onClick.subscribe(*this, [this] { Play(); });
  }
}

void DailyEntry::Play() {
  if (RunArchive* archive = RunArchive::Instance(world())) archive->PlayDaily();
}

} // namespace velora::VeloraMenuUI
