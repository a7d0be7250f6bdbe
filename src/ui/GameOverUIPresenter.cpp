/*
 * Links the game state, the advertisements and the last run's summary to the game-over screen
 * through events. Entering postGame raises OnShow and UpdateUI, and any other state raises OnHide.
 * An offer calls StartAd with a callback, AdCompleted later hands it the result, and the callback
 * decides whether to call DoubleRunCoins or ContinueRun.
 */
#include "ui/GameOverUIPresenter.h"

#include "app/ActiveScene.h"
#include "app/MySceneManager.h"
#include "game/GameController.h"
#include "game/GameStateController.h"
#include "inventory/PlayerInventory.h"
#include "services/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace velora {

void GameOverUIPresenter::awake() {
  if (engine::GameObject* g = world().findWithTag("GameController")) {
    gameStateController = g->getComponent<GameStateController>();
    gameController = g->getComponent<GameController>();
  }
  if (GameStateController* state = gameStateController.get())
    state->onGameStateChanged.subscribe(*this, [this](GameState p, GameState c) { OnGameStateChanged(p, c); });
  if (AdManager* ads = AdManager::Instance(world()))
    ads->onRewardedAdComplete.subscribe(*this, [this](bool success) { AdCompleted(success); });
}

void GameOverUIPresenter::OnGameStateChanged(GameState, GameState current) {
  if (current == GameState::postGame) {
    // Set before the events, so a listener that asks IsShown gets the new state.
    _shown = true;
    OnShow.invoke();
    UpdateUI.invoke();
  } else {
    _shown = false;
    OnHide.invoke();
  }
}

// UpdateUI goes out before the callback, so listeners first refresh with the reward not yet
// applied; DoubleRunCoins raises it again afterwards.
void GameOverUIPresenter::AdCompleted(bool success) {
  UpdateUI.invoke();
  // One answer per showing: a late second report finds nothing to call.
  std::function<void(bool)> done = std::move(onAdCompleted);
  // A moved-from function has an unspecified value, hence the explicit reset. It comes before the
  // call, so a callback may start another advertisement without its own callback being wiped.
  onAdCompleted = nullptr;
  if (done) done(success);
}

bool GameOverUIPresenter::IsAdReady() const {
  const AdManager* ads = AdManager::Instance(world());
  return ads && ads->IsRewardedReady();
}

bool GameOverUIPresenter::CanWatchDoubleCoinsAd() const {
  const PlayerInventory* inventory = PlayerInventory::Instance(world());
  if (!inventory || !IsAdReady()) return false;
  // The comparison below is strict: with the default minimum, 20 coins are too few and 21 are
  // enough.
  const RunSummary& s = inventory->LastRunSummary;
  // Coins an advertisement already doubled earlier in the run count as the run's one doubling.
  return !s.DoubleCoinsAdBonus && s.AdBonusCoinsCarried.GetValue() == 0 &&
         s.CoinsEarnedTotalNoMultiplier() > minCoinsToWatchAd;
}

bool GameOverUIPresenter::CanWatchContinueRunAd() const {
  const GameController* game = gameController.get();
  // The limits are strict too: a run of exactly 360 s gets no offer by default, and the retries
  // must still be below their maximum.
  return game && IsAdReady() && game->runRetries < game->maxRunRetries &&
         game->_timeInRun > static_cast<float>(minSecondsInRunForContinueRunPopup);
}

void GameOverUIPresenter::StartAd(std::function<void(bool)> onCompleted) {
  // Stored before the showing starts, so even an immediate report finds it.
  onAdCompleted = std::move(onCompleted);
  if (AdManager* ads = AdManager::Instance(world())) ads->ShowRewarded();
}

void GameOverUIPresenter::DoubleRunCoins() {
  // The flag also makes CanWatchDoubleCoinsAd false, so the UpdateUI below withdraws the offer.
  if (PlayerInventory* inventory = PlayerInventory::Instance(world())) inventory->LastRunSummary.DoubleCoinsAdBonus = true;
  UpdateUI.invoke();
}

void GameOverUIPresenter::ContinueRun() {
  if (GameController* game = gameController.get()) game->RestartCurrentRun();
}

RunSummary GameOverUIPresenter::GetRunSummary() const {
  const PlayerInventory* inventory = PlayerInventory::Instance(world());
  return inventory ? inventory->LastRunSummary : RunSummary();
}

namespace {
void Change(engine::World& world, const std::string& scene, bool replace) {
  if (MySceneManager* scenes = MySceneManager::Instance(world)) scenes->ChangeScene(scene, replace);
  else engine::log::error("GameOverUIPresenter: there is no scene manager to change to \"" + scene + "\"");
}
} // namespace

// Retrying replaces the active scene with itself.
void GameOverUIPresenter::RetryStage() { Change(world(), ActiveSceneName(world()), true); }

void GameOverUIPresenter::GoToMenu() { Change(world(), menuSceneName, true); }

void GameOverUIPresenter::OpenSettings() { Change(world(), settingsSceneName, false); }

} // namespace velora
