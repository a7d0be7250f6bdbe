/*
 * Decides at start whether a notice stays up, and records in the preferences that it is done with.
 * Both ways of closing it end in Remember; Hide deactivates the object, while HideSmooth only
 * slides it down.
 */
#include "ui/ShowBalancingChangesPopup.h"

#include "inventory/PlayerInventory.h"
#include "ui/UISlide.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"

namespace velora {

void ShowBalancingChangesPopup::start() {
  if (!_uiSlide.get()) _uiSlide = getComponent<UISlide>();
  const PlayerInventory* inventory = PlayerInventory::Instance(world());
  const auto* prefs = world().findModule<engine::Preferences>();
  const bool completed = inventory && inventory->HasCompletedTutorial();
  // Hide also stores the key, so a player still without the tutorial is not shown the notice after
  // finishing it later.
  if (!completed || (prefs && prefs->getInt(kShownKey, 0) != 0)) Hide();
}

void ShowBalancingChangesPopup::Hide() {
  gameObject().setActive(false);
  Remember();
}

void ShowBalancingChangesPopup::HideSmooth() {
  if (UISlide* slide = _uiSlide.get()) slide->SlideToBottom();
  Remember();
}

void ShowBalancingChangesPopup::Remember() {
  if (auto* prefs = world().findModule<engine::Preferences>()) {
    prefs->setInt(kShownKey, 1);
    prefs->save();
  }
}

} // namespace velora
