#pragma once
// The game-over summary panel: distance, duration, score, the old high score,
// coins by source and the new total; a doubled total shows the undoubled one
// struck through beside it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace velora {

class GameOverUIPresenter;
class UISlide;

struct GameOverUIViewSettings {
  engine::Handle<GameOverUIPresenter> presenter;
  engine::Handle<UISlide> container;
  engine::Handle<engine::ui::Text> totalCoinCount, distanceTravelled, duration, score, oldHighScore, driftsCoinCount,
      tricksCoinCount, highScoreBonusCoins, totalCoinsEarned, totalCoinsEarnedNoMultiplier;
  engine::Handle<engine::GameObject> newHighScoreSign;
  engine::Handle<engine::ui::RectTransform> strikethrough;
  /// How numbers read; the player's locale unless set.
  engine::ui::NumberLocale locale = engine::ui::NumberLocale::fromEnvironment();
};

class GameOverUIView : public engine::WithSettings<engine::Component, GameOverUIViewSettings> {
public:

  void Show();
  void Hide();
  void Refresh();

  /// "12.3 km" (the locale's separators).
  static std::string DistanceText(float km, const engine::ui::NumberLocale& locale);
  /// "2m 5s" for 125.9 s.
  static std::string DurationText(float seconds);

  void start() override;
};

} // namespace velora
