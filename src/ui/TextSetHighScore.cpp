/*
 * Writes a stage's stored high score, formatted, into the text on the same object when it wakes;
 * without a text or an inventory nothing changes.
 */
#include "ui/TextSetHighScore.h"

#include "inventory/PlayerInventory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"

namespace velora {

void TextSetHighScore::awake() {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  if (auto* t = getComponent<engine::ui::Text>(); t && inventory)
    t->setText(engine::ui::formatNumber(inventory->GetHighScore(stageName)));
}

} // namespace velora
