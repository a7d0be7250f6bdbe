#pragma once
// The game-over screen's rules and actions: when the run ends it shows the
// summary and decides the two offers paid for by a rewarded advertisement
// (continue the run, double the coins), and it carries out the retry, menu and
// settings buttons. Only a showing watched to its end rewards.
#include "records/RunSummary.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>

namespace velora {

class GameStateController;
class GameController;
enum class GameState;

struct GameOverUIPresenterSettings {
  std::string menuSceneName = "menu";
  std::string settingsSceneName = "settings";
  /// The double-coins offer needs more coins than this.
  int minCoinsToWatchAd = 20;
  /// s: the continue offer needs a longer run than this.
  int minSecondsInRunForContinueRunPopup = 360;
};

class GameOverUIPresenter : public engine::WithSettings<engine::Component, GameOverUIPresenterSettings> {
public:
  engine::Event<> UpdateUI;
  engine::Event<> OnShow;
  engine::Event<> OnHide;
  engine::Event<> onFocussed;
  /// What the advertisement being watched reports to; may be empty.
  std::function<void(bool)> onAdCompleted;
  engine::Handle<GameStateController> gameStateController;
  engine::Handle<GameController> gameController;

  bool IsAdReady() const;
  bool CanWatchDoubleCoinsAd() const;
  bool CanWatchContinueRunAd() const;
  void StartAd(std::function<void(bool)> onCompleted);
  void DoubleRunCoins();
  void ContinueRun();
  RunSummary GetRunSummary() const;
  void RetryStage();
  void GoToMenu();
  void OpenSettings();
  void OnFocussed() { onFocussed.invoke(); }
  /// Whether the screen is up (between OnShow and OnHide).
  bool IsShown() const { return _shown; }

  void awake() override;

private:
  void OnGameStateChanged(GameState previous, GameState current);
  void AdCompleted(bool success);
  bool _shown = false;
};

} // namespace velora
