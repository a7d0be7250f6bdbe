/*
 * Fills three number texts in start and passes two button presses on to the scene manager. The
 * numbers are not refreshed afterwards, so they stand for the moment start ran.
 */
#include "ui/PauseUI.h"

#include "app/MySceneManager.h"
#include "game/ScoreController.h"
#include "inventory/PlayerInventory.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/NumberFormat.h"

namespace velora {

void PauseUI::start() {
  auto set = [](const engine::Handle<engine::ui::Text>& h, long long v) {
    if (engine::ui::Text* t = h.get()) t->setText(engine::ui::formatNumber(v));
  };
  // Without a score object or component both score texts keep what they had; the coins are looked
  // up separately and can still be filled.
  if (engine::GameObject* o = world().findWithTag("ScoreController"))
    if (const auto* score = o->getComponent<ScoreController>()) {
      set(highScoreText, score->GetHighScore());
      set(scoreText, score->GetScore());
    }
  if (PlayerInventory* inventory = PlayerInventory::Instance(world())) set(coinsText, inventory->Coins().GetValue());
}

void PauseUI::OnSettingsButtonPress() {
  if (MySceneManager* scenes = MySceneManager::Instance(world())) scenes->ChangeScene(settingsSceneName, false);
}

void PauseUI::LoadGame() {
  // Without a scene manager the press does nothing.
  if (MySceneManager* scenes = MySceneManager::Instance(world())) scenes->ChangeScene(menuSceneName, true);
}

} // namespace velora
