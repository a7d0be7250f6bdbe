#pragma once
// The offer to double the run's coins after a rewarded advertisement: it counts
// down maxTimeAlive seconds once the player's attention is on the screen, then
// folds away. Only a showing watched to its end doubles the coins.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace velora {

class GameOverUIPresenter;

struct GameOver_DoubleCoinsAdButtonSettings {
  /// s.
  float maxTimeAlive = 5.0f;
  /// s.
  float hideAnimationTime = 0.5f;
  engine::Curve hideAnimationHeightScale = engine::Curve::linear(0.0f, 1.0f, 1.0f, 0.0f);
  engine::Curve hideAnimationWidthScale = engine::Curve::linear(0.0f, 1.0f, 1.0f, 1.0f);
  /// s.
  float onAdWatchedDelayedDelay = 0.5f;
  engine::Handle<GameOverUIPresenter> presenter;
  engine::Handle<engine::GameObject> contentContainer;
  engine::Handle<engine::ui::Button> button;
  engine::Handle<engine::ui::Slider> timeLeftSlider;
};

class GameOver_DoubleCoinsAdButton : public engine::WithSettings<engine::Component, GameOver_DoubleCoinsAdButtonSettings> {
public:
  engine::Event<> onAdWatchedSuccess;
  engine::Event<> onAdWatchedSuccessDelayed;

  float timeAlive = 0.0f;
  bool timerStarted = false;

  void Refresh();
  void OnFocus();
  void OnPress();
  void OnAdCompleted(bool success);

  void start() override;
  void update() override;

private:
  void SetShown(bool shown);
};

} // namespace velora
