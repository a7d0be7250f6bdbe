/*
 * Each physics step copies the score to the points counter and compares it with pointsToWin, while
 * crashes arrive through the event subscribed in start(). The first touch swaps the steering panel
 * for the tutorial panel after a short delay. These methods set won, firstTouch and restarting but
 * do not clear them, so the win, the swap and the restart each run once.
 */
#include "ui/TutorialController.h"

#include "app/MySceneManager.h"
#include "car/TouchInput.h"
#include "game/CarCollisionCheck.h"
#include "game/ScoreController.h"
#include "inventory/PlayerInventory.h"
#include "ui/TextNumberLerp.h"
#include "ui/UISlide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/NumberFormat.h"

namespace velora {

void TutorialController::start() {
  if (CarCollisionCheck* crash = carCollisionCheck.get()) crash->OnGameOver.subscribe(*this, [this] { OnCollision(); });
  if (engine::GameObject* o = world().findWithTag("ScoreController")) scoreController = o->getComponent<ScoreController>();
}

void TutorialController::HideSteering() {
  if (UISlide* s = steeringUI.get()) s->SlideToBottom();
  if (UISlide* s = tutUI.get()) s->SlideToCenter();
}

void TutorialController::physicsStep() {
  const ScoreController* score = scoreController.get();
  const int points = score ? score->GetScore() : 0;
  if (TextNumberLerp* counter = pointsCounter.get()) counter->Set(points, false);
  // won is set before OnWin because the points stay at or above the goal on later steps, which
  // would grant the coins again.
  if (score && points >= pointsToWin && !won) {
    won = true;
    if (UISlide* s = gameUI.get()) s->SlideToBottom();
    if (UISlide* s = tutUI.get()) s->SlideToTop();
    OnWin();
  }
  const TouchInput* touch = ti.get();
  if (touch && touch->touched && !firstTouch) {
    firstTouch = true;
    invoke([this] { HideSteering(); }, 0.1f);
  }
}

void TutorialController::OnWin() {
  auto set = [](const engine::Handle<engine::ui::Text>& h, long long v) {
    if (engine::ui::Text* t = h.get()) t->setText(engine::ui::formatNumber(v));
  };
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  ScoreController* score = scoreController.get();
  // With bonusCoins at 100 and 12 coins from the score, a first win adds 112 and a repeated one
  // 12.
  if (inventory && !inventory->HasCompletedTutorial()) {
    inventory->SetHasCompletedTutorial(true);
    if (engine::ui::Text* t = bonusCoinsText.get())
      if (engine::Transform* parent = t->transform().parent()) parent->gameObject().setActive(true);
    set(bonusCoinsText, bonusCoins);
    inventory->Coins().Add(bonusCoins);
  }
  const int fromScore = score ? score->GetCoins() : 0;
  if (inventory) {
    inventory->Coins().Add(fromScore);
    set(totalCoinsText, inventory->Coins().GetValue());
    // Kept at once: a game closed before the scene changes keeps them.
    inventory->Save();
  }
  set(fromScoreCoinsText, fromScore);
  // Listeners run after the coins are saved, with the score controller still enabled.
  onTutorialComplete.invoke();
  if (score) score->setEnabled(false);
}

void TutorialController::OnCollision() {
  // A crash after the win must not restart the scene, and further crashes must not ask for a
  // second change.
  if (restarting || won) return;
  restarting = true;
  if (MySceneManager* scenes = MySceneManager::Instance(world())) scenes->ChangeScene(tutorialSceneName, true);
  else engine::log::error("TutorialController: there is no scene manager to start the tutorial again");
}

} // namespace velora
